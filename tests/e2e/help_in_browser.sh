#!/usr/bin/env bash
# Help reaches the desktop's browser: the program, installed in a folder whose name has
# blanks and letters outside ASCII, opens its help pages through the shell and Wine's
# winebrowser, which hands a file URL to xdg-open. A stand-in xdg-open first on the PATH
# writes down what it was asked to open. F1 opens the contents, Help > Keyboard its page,
# and the Help button of Go To Date that dialog's page.
source "$(dirname "$0")/scenario_lib.bash"

e2e_start_display
e2e_use_profile
install="$E2E_WORK/Vexlo Datebook – Prüfung"
mkdir -p "$install"
bin=$(dirname "$E2E_PROGRAM")
cp "$E2E_PROGRAM" "$bin"/vexlo.dll "$bin"/vexlotp.dll "$install"/
cp -r "$bin/help" "$install/help"
E2E_PROGRAM="$install/caldesk.exe"

mkdir -p "$E2E_WORK/browser"
asked="$E2E_WORK/asked.txt"
cat > "$E2E_WORK/browser/xdg-open" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$*" >> "$asked"
SCRIPT
chmod +x "$E2E_WORK/browser/xdg-open"
export PATH="$E2E_WORK/browser:$PATH"

# The page the stand-in browser was asked for last, as a Unix path; waits for the n-th.
asked_page() {
  local n=$1
  for _ in $(seq 100); do
    [ "$(wc -l < "$asked" 2>/dev/null || echo 0)" -ge "$n" ] && break
    sleep 0.2
  done
  sed -n "${n}p" "$asked" 2>/dev/null | python3 -c '
import sys, urllib.parse
url = sys.stdin.read().strip()
print(urllib.parse.unquote(url[len("file://"):]) if url.startswith("file://") else "not a file URL: " + url)'
}

expect_page() {
  local n=$1 page=$2 got
  got=$(asked_page "$n")
  [ "$got" = "$install/help/$page" ] || e2e_fail "browser request $n was [$got], not $page"
  [ -f "$got" ] || e2e_fail "$got does not exist"
}

e2e_start_program
window=$(e2e_wait_window 'Vexlo Datebook' 60) || e2e_fail "no main window"
sleep 1

e2e_keys "$window" F1
expect_page 1 index.html

e2e_keys "$window" alt+h k
expect_page 2 keyboard.html

e2e_keys "$window" alt+e g
dialog=$(e2e_wait_window 'Go To Date' 20) || e2e_fail "no Go To Date dialog"
e2e_keys "$dialog" alt+h
expect_page 3 go-to-date.html
e2e_screenshot go-to-date-help
e2e_keys "$dialog" Escape

[ "$(wc -l < "$asked")" -eq 3 ] || e2e_fail "the browser was asked $(wc -l < "$asked") times: $(cat "$asked")"
e2e_keys "$window" alt+f x
e2e_wait_exit 30 || e2e_fail "the program did not end after Exit"
echo "ok"
