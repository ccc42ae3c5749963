#!/usr/bin/env python3
"""Fails when an #include in src/ points up a layer.

The layer order is the table in README.md's Layout section (one row per layer, bottom
first, folders in backticks). A folder named on two rows is split by file: a file that
uses a Windows header, itself or through a header of its own folder, or whose same-named
header does, belongs to the upper row; the others to the lower one. Prints every upward
include and a closing "layers: N upward includes" line; exits 1 when N is not 0.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
WINDOWS_HEADERS = {"windows.h", "windowsx.h", "mmsystem.h", "shlobj.h", "commctrl.h",
                   "commdlg.h", "shellapi.h", "shlwapi.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def read_layers(readme):
    """Folder -> list of layer numbers (bottom first) from the README's layer table."""
    text = readme.read_text(encoding="utf-8")
    section = text[text.index("## Layout"):]
    rows = [line for line in section.splitlines() if line.startswith("|")]
    layers, names = {}, []
    for row in rows[2:]:
        cells = [c.strip() for c in row.strip("|").split("|")]
        if len(cells) < 2:
            break
        names.append(cells[0])
        for folder in re.findall(r"`([a-z0-9_]+)`", cells[1]):
            layers.setdefault(folder, []).append(len(names) - 1)
    return layers, names


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def uses_windows(path, seen=None):
    seen = seen if seen is not None else set()
    if path in seen or not path.exists():
        return False
    seen.add(path)
    for kind, name in includes(path):
        if kind == "<" and name.lower() in WINDOWS_HEADERS:
            return True
        if kind == '"' and "/" in name:
            target = ROOT / "src" / name
            if target.parent == path.parent and uses_windows(target, seen):
                return True
    if path.suffix != ".h":
        return uses_windows(path.with_suffix(".h"), seen)
    return False


def layer_of(path, layers):
    rel = path.relative_to(ROOT / "src")
    rows = layers.get(rel.parts[0]) if len(rel.parts) > 1 else None
    if not rows:
        return None
    if len(rows) == 1:
        return rows[0]
    return rows[-1] if uses_windows(path) else rows[0]


def main():
    layers, names = read_layers(ROOT / "README.md")
    src = ROOT / "src"
    upward, unknown = [], set()
    for path in sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp", ".inc")):
        here = layer_of(path, layers)
        if here is None:
            unknown.add(path.relative_to(src).parts[0])
            continue
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m or m.group(1) != '"' or "/" not in m.group(2):
                continue
            target = src / m.group(2)
            there = layer_of(target, layers) if target.exists() else None
            if there is not None and there > here:
                upward.append(f"{path.relative_to(ROOT)}:{number}: includes {m.group(2)} "
                              f"({names[here]} -> {names[there]})")
    for folder in sorted(unknown):
        print(f"src/{folder}/ is in no row of README.md's layer table")
    for line in upward:
        print(line)
    print(f"layers: {len(upward)} upward includes")
    return 1 if upward or unknown else 0


if __name__ == "__main__":
    sys.exit(main())
