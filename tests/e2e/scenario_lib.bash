# Helpers of the end-to-end scenarios: a private X server, the real caldesk.exe under
# Wine in the project's prefix, xdotool for keyboard and mouse, screenshots. Sourced by
# each scenario with its output folder as $1.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"
vexlo_use_prefix "${E2E_PREFIX:-wine-prefix-e2e}"
set -x

E2E_OUT=${1:?output folder}
E2E_PROGRAM=${E2E_PROGRAM:-$VEXLO_BUILD/mingw/bin/caldesk.exe}
E2E_CETOOL=${E2E_CETOOL:-$VEXLO_BUILD/native/tools/cetool/cetool}
E2E_WINPOS=${E2E_WINPOS:-$VEXLO_BUILD/mingw/bin/winpos.exe}
E2E_WORK=$(mktemp -d)
E2E_PIDS=()

e2e_cleanup() {
  local pid
  for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  vexlo_stop_print_queue
  rm -rf "$E2E_WORK"
}
trap e2e_cleanup EXIT

e2e_fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts a private X server (1024x768 unless told) and exports DISPLAY. Without a window
# manager Wine frames and places the windows itself; with "wm" as the second argument a
# small window manager (evilwm) runs and Wine hands the windows to it, as on a desktop.
e2e_start_display() {
  wineserver -k 2>/dev/null || true
  if [ "${2:-}" = wm ]; then vexlo_window_management Y; else vexlo_window_management N; fi
  vexlo_start_xvfb "${1:-1024x768}" || e2e_fail "no X server"
  E2E_PIDS+=("$VEXLO_XVFB_PID")
  if [ "${2:-}" = wm ]; then
    evilwm -snap 0 >"$E2E_OUT/wm.log" 2>&1 &
    E2E_PIDS+=("$!")
    sleep 0.5
  fi
}

# A private CUPS with the PDF printer as the prefix's default printer; before the display
# starts. The PDFs land in VEXLO_PDF_OUT.
e2e_start_print_queue() {
  vexlo_start_print_queue || e2e_fail "no print queue"
  vexlo_wine_default_printer || e2e_fail "the PDF printer is not the default printer"
}

# Waits for the next n PDFs of the queue and moves them into the output folder as
# NAME-1.pdf ... in the order they came; prints their paths.
e2e_take_pdfs() {
  local name=$1 want=${2:-1} i=0 pdf
  vexlo_wait_for_pdfs "$want" 30 || e2e_fail "$name: $want PDF(s) did not come from the queue"
  for pdf in $(ls -tr "$VEXLO_PDF_OUT"/*.pdf); do
    i=$((i + 1))
    mv "$pdf" "$E2E_OUT/$name-$i.pdf"
    echo "$E2E_OUT/$name-$i.pdf"
  done
}

# A profile file of the scenario's own; the program reads it through VEXLO_INI.
e2e_use_profile() {
  export VEXLO_INI
  VEXLO_INI=$(winepath -w "$E2E_WORK/vexlo.ini")
  : > "$E2E_WORK/vexlo.ini"
}

# Starts the program with the given arguments (Windows paths) in the background.
e2e_start_program() {
  wine "$E2E_PROGRAM" "$@" >"$E2E_OUT/program.log" 2>&1 &
  E2E_PROGRAM_PID=$!
  E2E_PIDS+=("$E2E_PROGRAM_PID")
}

# Waits for a top-level window whose title matches the pattern; prints its id.
e2e_wait_window() {
  local pattern=$1 seconds=${2:-60} id
  for _ in $(seq $((seconds * 5))); do
    id=$(xdotool search --onlyvisible --name "$pattern" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

e2e_window_title() { xdotool getwindowname "$1" 2>/dev/null; }

# Where a window or one of its controls is on the screen, as Windows reports it (see
# winpos.cpp for the steps): prints "left top width height". The caption is matched at
# its start.
e2e_rect() {
  local rect
  rect=$(wine "$E2E_WINPOS" "$@" 2>>"$E2E_OUT/winpos.log" | tr -d '\r')
  [ -n "$rect" ] || e2e_fail "no window for [$*]: $(tail -n 1 "$E2E_OUT/winpos.log")"
  echo "$rect"
}

# Clicks (the given number of times) at a point of a window or control: e2e_click CLICKS
# DX DY CAPTION [STEP...] clicks DX, DY pixels from the rectangle's top left corner; "c",
# "c+N" or "c-N" count from its centre instead.
e2e_click() {
  local clicks=$1 dx=$2 dy=$3 left top width height x y
  shift 3
  read -r left top width height <<<"$(e2e_rect "$@")"
  if [[ $dx == c* ]]; then x=$((left + width / 2 ${dx#c})); else x=$((left + dx)); fi
  if [[ $dy == c* ]]; then y=$((top + height / 2 ${dy#c})); else y=$((top + dy)); fi
  xdotool mousemove --sync "$x" "$y" 2>/dev/null || xdotool mousemove "$x" "$y"
  xdotool click --repeat "$clicks" --delay 80 1
  sleep 0.4
}

e2e_keys() {  # sends keys to a window after giving it the focus
  local id=$1; shift
  xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowfocus "$id"
  sleep 0.2
  xdotool key --delay 120 "$@"
  sleep 0.4
}

e2e_screenshot() { import -window root "$E2E_OUT/$1.png"; }

# Waits until the program's process has ended; fails after the given seconds.
e2e_wait_exit() {
  local seconds=${1:-30}
  for _ in $(seq $((seconds * 5))); do
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || return 0
    # An ended child stays a zombie until it is waited for.
    if [ "$(ps -o stat= -p "$E2E_PROGRAM_PID" 2>/dev/null | cut -c1)" = "Z" ]; then
      wait "$E2E_PROGRAM_PID" 2>/dev/null || true
      return 0
    fi
    sleep 0.2
  done
  return 1
}

# The Unix path of the Windows temporary folder, where the working copies live.
e2e_temp_dir() {
  winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')" 2>/dev/null
}
