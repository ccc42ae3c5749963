#!/usr/bin/env bash
# Starts Vexlo Datebook. On Linux it builds the Windows program if it is stale and runs
# it under Wine with the project's own prefix (build/wine-prefix). Usage: ./start.sh [FILE.ce]
# "./start.sh package" makes the Windows package instead (scripts/make-package.sh).
source "$(dirname "$0")/scripts/lib.sh"

vexlo_require_packages "${VEXLO_BUILD_PACKAGES[@]}" "${VEXLO_WINE_PACKAGES[@]}" googletest
vexlo_build_preset mingw
[ "${1:-}" = package ] && exec "$VEXLO_ROOT/scripts/make-package.sh"
vexlo_ensure_prefix
# A profile named by VEXLO_INI is the one the program reads, so the pack goes there;
# otherwise into the portable vexlo.ini beside the program.
if [ -n "${VEXLO_INI:-}" ]; then
  vexlo_register_packs "$VEXLO_BUILD/mingw/bin" "$(winepath -u "$VEXLO_INI" 2>/dev/null)"
else
  vexlo_register_packs "$VEXLO_BUILD/mingw/bin"
fi

program=$VEXLO_BUILD/mingw/bin/caldesk.exe
if [ ! -f "$program" ]; then
  echo "caldesk.exe is not part of this build yet; the libraries and tests are built." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ]; then
  echo "No X display: set DISPLAY, or run under xvfb-run to start the program headless." >&2
  exit 1
fi
args=()
[ $# -gt 0 ] && args=("$(winepath -w "$(realpath "$1")")")
exec wine "$program" "${args[@]}"
