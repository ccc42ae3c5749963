#!/usr/bin/env bash
# The desktop launcher of the README: scripts/desktop-launcher.sh writes its entry, the
# ".ce" file type and the type's default into a home folder of the scenario's own; a
# desktop's "open this file" (xdg-open, as a desktop without a session of its own does
# it) then starts the program through the start command with that file, in a prefix the
# start command makes afresh. Neither the start nor the prefix writes anything into the
# home folder or the system's menus and file types; --remove takes the launcher away.
source "$(dirname "$0")/scenario_lib.bash"

type=application/x-vexlo-event-file
home=$E2E_WORK/home
mkdir -p "$home"
export HOME=$home
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CURRENT_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID
touch "$E2E_WORK/before"
system_folders=(/usr/share/applications /usr/share/mime /usr/local /etc/xdg)

"$VEXLO_ROOT/scripts/desktop-launcher.sh" >"$E2E_OUT/launcher.log" 2>&1 || e2e_fail "the launcher script failed: $(cat "$E2E_OUT/launcher.log")"
entry=$home/.local/share/applications/vexlo-datebook.desktop
cp "$entry" "$E2E_OUT/"
desktop-file-validate "$entry" || e2e_fail "the desktop entry is not valid"
[ "$(xdg-mime query default "$type")" = vexlo-datebook.desktop ] || e2e_fail "the launcher is not the default of $type"
file="$E2E_WORK/Mein Kalender.ce"
"$E2E_CETOOL" new "$file"
"$E2E_CETOOL" add "$file" "$(date +%F)" 10:15 'Launcher' --icon 3
[ "$(xdg-mime query filetype "$file")" = "$type" ] || e2e_fail "a .ce file is of type [$(xdg-mime query filetype "$file")]"
(cd "$home" && find . | sort) >"$E2E_WORK/home-before.txt"

e2e_start_display
e2e_use_profile
printf '[Mirthly]\r\nReminder1=1\r\nReminder2=1\r\n' > "$E2E_WORK/vexlo.ini"
prefix=$E2E_WORK/prefix
VEXLO_WINEPREFIX=$prefix xdg-open "$file" >"$E2E_OUT/open.log" 2>&1 &
E2E_PROGRAM_PID=$!
E2E_PIDS+=("$E2E_PROGRAM_PID")
window=$(e2e_wait_window 'Vexlo Datebook' 150) || { e2e_screenshot no-window; e2e_fail "opening the file showed no main window: $(tail -n 5 "$E2E_OUT/open.log")"; }
sleep 1
[ "$(e2e_window_title "$window")" = "Vexlo Datebook - Mein Kalender.ce" ] || e2e_fail "caption is [$(e2e_window_title "$window")]"
e2e_screenshot opened
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 60 || e2e_fail "the program opened by the launcher did not end after Exit"
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true

(cd "$home" && find . | sort) >"$E2E_WORK/home-after.txt"
diff "$E2E_WORK/home-before.txt" "$E2E_WORK/home-after.txt" >"$E2E_OUT/home-changes.txt" ||
  e2e_fail "the start wrote into the home folder: $(head -n 5 "$E2E_OUT/home-changes.txt")"
[ -f "$prefix/.vexlo-ready" ] || e2e_fail "the start command made no prefix of its own"
changed=$(find "${system_folders[@]}" -newer "$E2E_WORK/before" \( -iname '*vexlo*' -o -iname '*wine*' \) 2>/dev/null | head -n 5)
[ -z "$changed" ] || e2e_fail "written outside the home folder: $changed"

"$VEXLO_ROOT/scripts/desktop-launcher.sh" --remove >>"$E2E_OUT/launcher.log" 2>&1 || e2e_fail "--remove failed"
[ ! -e "$entry" ] || e2e_fail "--remove left the desktop entry"
[ "$(xdg-mime query filetype "$file")" != "$type" ] || e2e_fail "--remove left the file type"
[ -z "$(xdg-mime query default "$type")" ] || e2e_fail "--remove left the default"
echo "ok"
