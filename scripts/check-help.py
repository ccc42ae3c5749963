#!/usr/bin/env python3
"""Checks the program's help pages against the program.

- Every help context the program passes (the ShowHelp calls, with the case labels in front
  of a call whose argument is a variable; the HELP_* ids; the help commands that
  accelerators send) has its own row in the table of src/base/help_topics.h, and the row's
  page exists in help/.
- Every link, stylesheet and picture of every page resolves to a file of the help folder,
  and every "#name" to an id on the page it points to; no page links out of the folder.
- Every page has a language, a title, one h1 and the shared stylesheet; every picture has
  alternative text; every page and picture of the folder is reachable from the contents page.

usage: check-help.py [REPO_ROOT]     (default: the repository this script lives in)
Prints one line per problem and exits 1 when there is any.
"""
import html.parser
import pathlib
import re
import sys
import urllib.parse

CLOSE_HELP = 2  # closing help opens no page


class Page(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []  # (tag, attribute value)
        self.ids = set()
        self.lang = None
        self.title = ""
        self.in_title = False
        self.h1 = 0
        self.stylesheets = []
        self.images_without_alt = []

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if "id" in a:
            self.ids.add(a["id"])
        if tag == "a" and "name" in a:
            self.ids.add(a["name"])
        if tag == "html":
            self.lang = a.get("lang")
        elif tag == "title":
            self.in_title = True
        elif tag == "h1":
            self.h1 += 1
        elif tag == "a" and "href" in a:
            self.links.append(("a", a["href"]))
        elif tag == "link" and "href" in a:
            self.links.append(("link", a["href"]))
            if "stylesheet" in (a.get("rel") or "").split():
                self.stylesheets.append(a["href"])
        elif tag == "img":
            self.links.append(("img", a.get("src", "")))
            if not (a.get("alt") or "").strip():
                self.images_without_alt.append(a.get("src", ""))

    def handle_endtag(self, tag):
        if tag == "title":
            self.in_title = False

    def handle_data(self, data):
        if self.in_title:
            self.title += data


def defines(text):
    """NAME -> number for '#define NAME 123' and 'constexpr uint16_t NAME = 123;'."""
    found = {m.group(1): int(m.group(2), 0)
             for m in re.finditer(r"^\s*#define\s+(\w+)\s+(0x[0-9A-Fa-f]+|\d+)\s*$", text, re.M)}
    found.update({m.group(1): int(m.group(2), 0)
                  for m in re.finditer(r"constexpr\s+uint16_t\s+(\w+)\s*=\s*(0x[0-9A-Fa-f]+|\d+)\s*;", text)})
    return found


def value(token, names):
    token = token.strip()
    if re.fullmatch(r"0x[0-9A-Fa-f]+|\d+", token):
        return int(token, 0)
    return names.get(token)


def called_contexts(src, names, problems):
    """(context, where) for every ShowHelp call in the program's sources."""
    found = []
    for path in sorted(src.rglob("*.cpp")):
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for n, line in enumerate(lines):
            for m in re.finditer(r"\bShowHelp\(([^()]*(?:\([^()]*\))?[^()]*)\)", line):
                where = "%s:%d" % (path.relative_to(src.parent), n + 1)
                argument = m.group(1)
                if re.fullmatch(r"\s*(const\s+)?[\w:]+\s+\w+\s*", argument):
                    continue  # the function's own declaration
                inner = re.fullmatch(r"\s*static_cast<\w+>\((\w+)\)\s*", argument)
                token = inner.group(1) if inner else argument
                v = value(token, names)
                if v is not None:
                    found.append((v, where))
                    continue
                # A variable: the case labels that lead to this call name its values.
                labels = re.findall(r"case\s+(\w+)\s*:", line[:m.start()])
                k = n - 1
                while k >= 0 and re.fullmatch(r"\s*case\s+\w+\s*:\s*(//.*)?", lines[k]):
                    labels += re.findall(r"case\s+(\w+)\s*:", lines[k])
                    k -= 1
                if not labels:
                    problems.append("%s: cannot tell which context ShowHelp(%s) passes" % (where, argument))
                for label in labels:
                    v = value(label, names)
                    if v is None:
                        problems.append("%s: unknown help context %s" % (where, label))
                    else:
                        found.append((v, where))
    return found


def check(root):
    root = pathlib.Path(root)
    problems = []
    help_dir = root / "help"
    src = root / "src"
    topics_text = (src / "base" / "help_topics.h").read_text(encoding="utf-8")
    ids_text = (src / "resources" / "caldesk_ids.h").read_text(encoding="utf-8")
    names = defines(ids_text)
    names.update(defines(topics_text))

    table = {}
    for m in re.finditer(r"HelpTopic\{\s*(\w+)\s*,\s*\"([^\"]+)\"\s*\}", topics_text):
        context = value(m.group(1), names)
        if context is None:
            problems.append("help_topics.h: unknown context %s" % m.group(1))
        elif context in table:
            problems.append("help_topics.h: context %s has two rows" % m.group(1))
        else:
            table[context] = m.group(2)
    contents = re.search(r"kHelpContentsPage\s*=\s*\"([^\"]+)\"", topics_text)
    contents_page = contents.group(1) if contents else None
    if not contents_page:
        problems.append("help_topics.h: no contents page")

    used = called_contexts(src, names, problems)
    used += [(v, "caldesk_ids.h %s" % k) for k, v in defines(ids_text).items() if k.startswith("HELP_")]
    rc_path = src / "resources" / "caldesk.rc"
    if rc_path.exists():
        rc = rc_path.read_text(encoding="utf-8", errors="replace")
        for block in re.findall(r"ACCELERATORS\s*BEGIN(.*?)END", rc, re.S):
            for m in re.finditer(r"^\s*[^,\n]+,\s*(\w+)", block, re.M):
                if m.group(1).startswith("IDM_HELP_") and m.group(1) in names:
                    used.append((names[m.group(1)], "accelerator %s" % m.group(1)))
    for context, where in used:
        if context == CLOSE_HELP:
            continue
        if context not in table:
            problems.append("%s: help context %d has no page in help_topics.h" % (where, context))
        elif not (help_dir / table[context]).is_file():
            problems.append("%s: help context %d: help/%s does not exist" % (where, context, table[context]))
    for context, page in sorted(table.items()):
        if not (help_dir / page).is_file():
            problems.append("help_topics.h: page %s of context %d does not exist" % (page, context))

    pages = {}
    for path in sorted(help_dir.rglob("*.html")):
        parser = Page()
        parser.feed(path.read_text(encoding="utf-8"))
        parser.close()
        pages[path.resolve()] = parser
    targets = {}  # page -> the files it points to
    for path, page in pages.items():
        name = path.relative_to(help_dir.resolve()).as_posix()
        if not page.lang:
            problems.append("%s: no lang on <html>" % name)
        if not page.title.strip():
            problems.append("%s: no title" % name)
        if page.h1 != 1:
            problems.append("%s: %d h1 headings (one wanted)" % (name, page.h1))
        if not page.stylesheets:
            problems.append("%s: no stylesheet" % name)
        for src_ in page.images_without_alt:
            problems.append("%s: picture %s has no alternative text" % (name, src_ or "(no src)"))
        targets[path] = set()
        for tag, link in page.links:
            parts = urllib.parse.urlsplit(link)
            if parts.scheme or parts.netloc:
                problems.append("%s: link %s leaves the help folder" % (name, link))
                continue
            if not parts.path and not parts.fragment:
                problems.append("%s: empty %s link" % (name, tag))
                continue
            target = (path.parent / urllib.parse.unquote(parts.path)).resolve() if parts.path else path
            try:
                target.relative_to(help_dir.resolve())
            except ValueError:
                problems.append("%s: link %s leaves the help folder" % (name, link))
                continue
            if not target.is_file():
                problems.append("%s: link %s: no such file" % (name, link))
                continue
            targets[path].add(target)
            if parts.fragment:
                if target not in pages:
                    problems.append("%s: link %s: #%s on a file that is no page" % (name, link, parts.fragment))
                elif parts.fragment not in pages[target].ids:
                    problems.append("%s: link %s: no id %s there" % (name, link, parts.fragment))

    if contents_page and (help_dir / contents_page).is_file():
        start = (help_dir / contents_page).resolve()
        seen, todo = {start}, [start]
        while todo:
            for target in targets.get(todo.pop(), ()):
                if target not in seen:
                    seen.add(target)
                    todo.append(target)
        for path in sorted(help_dir.rglob("*")):
            if path.is_file() and path.suffix in (".html", ".css", ".png", ".jpg", ".svg") \
                    and path.resolve() not in seen:
                problems.append("%s: not reachable from %s" % (path.relative_to(help_dir).as_posix(), contents_page))
    return problems


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print("help check: %d problems" % len(problems))
        return 1
    print("help check: every context has its page, every link resolves")
    return 0


if __name__ == "__main__":
    sys.exit(main())
