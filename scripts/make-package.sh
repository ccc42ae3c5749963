#!/usr/bin/env bash
# Makes the Windows package dist/vexlo-datebook-<version>-win64.zip (another folder with
# VEXLO_DIST) from the built program in build/mingw/bin: one folder that runs wherever it
# is unzipped. It holds the programs and libraries (without their debugging data), every
# data folder beside them (the packs' pictures and animations, the help pages), the
# runtime DLLs they import that Windows does not have, a vexlo.ini that registers the
# packs with paths relative to itself, and READ-ME.txt. Run by "./start.sh package"
# after the build.
source "$(dirname "$0")/lib.sh"

bin=$VEXLO_BUILD/mingw/bin
dist=${VEXLO_DIST:-$VEXLO_ROOT/dist}
version=$(sed -n 's/^project(VexloDatebook VERSION \([0-9.]*\).*/\1/p' "$VEXLO_ROOT/CMakeLists.txt")
[ -n "$version" ] || { echo "no version in the project's CMakeLists.txt" >&2; exit 1; }
name=vexlo-datebook-$version-win64
strip=x86_64-w64-mingw32-strip objdump=x86_64-w64-mingw32-objdump

# The programs and the modules they load: the program's libraries and the theme packs.
modules=(caldesk.exe vexlo.dll vexlotp.dll mirthly2.dll valmanac.dll cetool.exe themetool.exe)
# Folders of bin that only the tests use.
test_folders=()

# One time stamp for the modules' headers and every entry of the zip: the last commit's,
# so a package of the same build is the same file (SOURCE_DATE_EPOCH, when set, wins;
# strip writes it into each module it copies).
export SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git -C "$VEXLO_ROOT" log -1 --format=%ct 2>/dev/null || echo 946684800)}

# The folder is put together in a scratch folder of its own, so two runs never meet.
mkdir -p "$VEXLO_BUILD" "$dist"
scratch=$(mktemp -d "$VEXLO_BUILD/package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
stage=$scratch/$name
mkdir "$stage"
for module in "${modules[@]}"; do
  [ -f "$bin/$module" ] || { echo "cannot make the package: $bin/$module was not built" >&2; exit 1; }
  "$strip" --strip-debug -o "$stage/$module" "$bin/$module"
done
shopt -s nullglob
for folder in "$bin"/*/; do
  folder=$(basename "$folder")
  [[ " ${test_folders[*]} " == *" $folder "* ]] && continue
  cp -r "$bin/$folder" "$stage/$folder"
done
shopt -u nullglob

# Each DLL a module imports is in the package, or is one of Windows' own (Wine has a
# builtin of each of them), or is a runtime DLL of the compiler, which is copied in (and
# its imports followed in turn). Anything else would stop the program on Windows.
wine_dlls=""
for dir in /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/wine/x86_64-windows \
           /usr/lib64/wine/x86_64-windows; do
  [ -d "$dir" ] && { wine_dlls=$dir; break; }
done
[ -n "$wine_dlls" ] || { echo "cannot check the package's imports: no Wine library folder (install wine64)" >&2; exit 1; }
runtime_dirs=(/usr/x86_64-w64-mingw32/lib /usr/lib/gcc/x86_64-w64-mingw32/*-posix)
found() {  # the file of that name, whatever its case, in the folder $2
  find "$2" -maxdepth 1 -iname "$1" -print -quit 2>/dev/null
}
checked=" "
queue=("${modules[@]}")
while [ ${#queue[@]} -gt 0 ]; do
  module=${queue[0]}; queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [[ $checked == *" $key "* ]] && continue
    checked+="$key "
    [ -n "$(found "$dll" "$stage")" ] && continue
    [ -n "$(found "$dll" "$wine_dlls")" ] && continue
    runtime=
    for dir in "${runtime_dirs[@]}"; do runtime=$(found "$dll" "$dir"); [ -n "$runtime" ] && break; done
    [ -n "$runtime" ] || { echo "cannot make the package: $module imports $dll, which is neither built nor part of Windows" >&2; exit 1; }
    vexlo_log "adding the runtime library $dll"
    cp "$runtime" "$stage/$(basename "$runtime")"
    queue+=("$(basename "$runtime")")
  done < <("$objdump" -p "$stage/$module" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr -d '\r')
done

# The profile of the portable installation: the packs registered as the start command
# registers them beside the built program, relative to this folder.
vexlo_register_packs "$stage"
[ -f "$stage/vexlo.ini" ] || { echo "cannot make the package: no theme pack registered" >&2; exit 1; }

# READ-ME.txt in Windows' line ends, with the version filled in; a line starting with
# "?NAME " is kept (without that mark) only when NAME is in the package.
python3 - "$VEXLO_ROOT/scripts/package-read-me.txt" "$stage" "$version" <<'PY'
import os, sys
template, stage, version = sys.argv[1:]
lines = []
for line in open(template, encoding="utf-8").read().splitlines():
    if line.startswith("?"):
        wanted, _, line = line[1:].partition(" ")
        if not os.path.exists(os.path.join(stage, wanted)):
            continue
    lines.append(line.replace("@VERSION@", version))
with open(os.path.join(stage, "READ-ME.txt"), "w", encoding="utf-8", newline="\r\n") as f:
    f.write("\n".join(lines) + "\n")
PY

zip=$dist/$name.zip
python3 "$VEXLO_ROOT/scripts/zip_folder.py" "$stage" "$zip" --time "$SOURCE_DATE_EPOCH"
vexlo_log "made $zip"
echo "$zip"
