#!/usr/bin/env bash
# The Windows package as a user gets it: "./start.sh package" makes the zip (the same
# bytes when made twice), which is unzipped into a folder whose name has spaces and
# letters outside ASCII, in a prefix where nothing of the build is registered. Started
# from another folder with no profile named, the program takes the vexlo.ini beside it:
# the cartoon pack's notice, today's almanac picture, an event added on the Day page and
# saved, and the settings written back into that vexlo.ini; with the cartoon pack chosen
# the next start plays its start-up animation from the package's files. The packaged
# cetool.exe makes the event file and lists it afterwards.
source "$(dirname "$0")/scenario_lib.bash"

unset VEXLO_INI
dist=$E2E_WORK/dist
VEXLO_DIST=$dist "$VEXLO_ROOT/start.sh" package >"$E2E_OUT/package.log" 2>&1 || e2e_fail "no package: $(tail -n 3 "$E2E_OUT/package.log")"
zip=$(tail -n 1 "$E2E_OUT/package.log")
[ -f "$zip" ] || e2e_fail "the start command names no zip: [$zip]"
[[ $(basename "$zip") =~ ^vexlo-datebook-[0-9]+(\.[0-9]+)+-win64\.zip$ ]] || e2e_fail "zip named $(basename "$zip")"
mv "$zip" "$E2E_WORK/first.zip"
VEXLO_DIST=$dist "$VEXLO_ROOT/start.sh" package >>"$E2E_OUT/package.log" 2>&1 || e2e_fail "no second package"
cmp "$E2E_WORK/first.zip" "$zip" || e2e_fail "two packages of the same build differ"
unzip -l "$zip" >"$E2E_OUT/contents.txt"

place="$WINEPREFIX/drive_c/Mes données"
mkdir -p "$place"
unzip -q "$zip" -d "$place" || e2e_fail "the zip does not unpack"
top=$(basename "$zip" .zip)
mv "$place/$top" "$place/Vexlo Dätebook"
folder="$place/Vexlo Dätebook"
for file in caldesk.exe vexlo.dll vexlotp.dll mirthly2.dll valmanac.dll cetool.exe themetool.exe vexlo.ini READ-ME.txt; do
  [ -f "$folder/$file" ] || e2e_fail "the package has no $file"
done
grep -qv $'\r$' "$folder/READ-ME.txt" && e2e_fail "READ-ME.txt has lines without Windows line ends"
# Every data folder beside the built program comes along (the packs' data, the help pages).
for data in "$(dirname "$E2E_PROGRAM")"/*/; do
  [ -d "$folder/$(basename "$data")" ] || e2e_fail "the package has no $(basename "$data") folder"
done
# Every file the profile registers is in the package, where its relative path points.
while IFS='=' read -r key value; do
  value=${value%$'\r'}
  [[ $value =~ \.[A-Za-z0-9]{2,4}$ ]] || continue
  [ -f "$folder/${value//\\//}" ] || e2e_fail "vexlo.ini registers $key=$value, which the package lacks"
done <"$folder/vexlo.ini"
# Nothing in the profile may point into the build or at another machine's folders.
grep -qE '^[^=]*=([A-Za-z]:|\\|/)' "$folder/vexlo.ini" && e2e_fail "vexlo.ini holds full paths: $(grep -E '=([A-Za-z]:|\\|/)' "$folder/vexlo.ini")"
cp "$folder/vexlo.ini" "$E2E_OUT/vexlo-as-packed.ini"
appdata=$(vexlo_prefix_profile) || e2e_fail "no profile path in the prefix"
[ -f "$appdata" ] && cp "$appdata" "$E2E_WORK/appdata-before.ini"

win_folder='C:\Mes données\Vexlo Dätebook'
file='C:\Mes données\Rendez-vous.ce'
# Started from a folder of its own, far from the program's.
E2E_OUT=$(cd "$E2E_OUT" && pwd)
cd "$E2E_WORK"
wine "$win_folder\\cetool.exe" new "$file" >"$E2E_OUT/cetool.log" 2>&1 || e2e_fail "the packaged cetool.exe made no event file: $(cat "$E2E_OUT/cetool.log")"
wine "$win_folder\\themetool.exe" info "$win_folder\\mirthly\\Aug1992v.mtf" >"$E2E_OUT/themetool.log" 2>&1 ||
  e2e_fail "the packaged themetool.exe cannot read the packaged data: $(tail -n 3 "$E2E_OUT/themetool.log")"

e2e_start_display
E2E_PROGRAM="$win_folder\\caldesk.exe"
e2e_start_program "$file"
# The cartoon pack's year ended long ago: its notice comes before the main window.
notice=$(e2e_wait_window '^The Mirthly Theme Pack$' 60) || { e2e_screenshot no-notice; e2e_fail "no notice of the cartoon pack"; }
sleep 0.5
e2e_screenshot notice
e2e_keys "$notice" Return
window=$(e2e_wait_window 'Vexlo Datebook' 60) || { e2e_screenshot no-window; e2e_fail "no main window"; }
sleep 1
[ "$(e2e_window_title "$window")" = "Vexlo Datebook - Rendez-vous.ce" ] || e2e_fail "caption is [$(e2e_window_title "$window")]"
main='Vexlo Datebook'
e2e_click 1 c c "$main" 0   # the Theme tab
read -r left top width height <<<"$(e2e_rect "$main" 1000 1006)" || e2e_fail "no picture window"
e2e_screenshot theme
convert "$E2E_OUT/theme.png" -crop "${width}x${height}+${left}+${top}" +repage "$E2E_OUT/theme-picture.png"
colours=$(convert "$E2E_OUT/theme-picture.png" -format '%k' info:)
[ "${colours:-0}" -gt 20 ] || e2e_fail "the picture window shows no drawn day ($colours colours)"

e2e_click 1 c c "$main" 1   # the Day tab
e2e_click 2 c c "$main" 1001 200 12   # the empty list of the left Day page
EE='Event Editor'
editor=$(e2e_wait_window '^Event Editor$' 20) || { e2e_screenshot no-editor; e2e_fail "no Event Editor"; }
sleep 0.5
e2e_click 1 c c "$EE" 1611; xdotool type --delay 60 "Zahnarzt"
e2e_screenshot editor
e2e_click 1 c c "$EE" 1650   # Add
e2e_click 1 c c "$EE" 1      # OK
sleep 1
e2e_keys "$window" alt+f
e2e_keys "$window" s
sleep 1
e2e_screenshot day-page
# The cartoon pack, second under Themes, becomes the current one.
e2e_keys "$window" alt+t
e2e_keys "$window" Down Return
sleep 0.5
e2e_screenshot cartoon-pack
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 30 || e2e_fail "the program did not end"

# Started again with the cartoon pack current, the start-up animation comes from the
# package's own files: the window changes from one moment to the next.
e2e_start_program "$file"
# The pack's second notice (one month before its end) comes at this start.
notice=$(e2e_wait_window '^The Mirthly Theme Pack$' 60) || { e2e_screenshot no-second-notice; e2e_fail "no second notice of the cartoon pack"; }
e2e_keys "$notice" Return
window=$(e2e_wait_window 'Vexlo Datebook' 60) || { e2e_screenshot no-window-again; e2e_fail "no main window on the second start"; }
read -r left top width height <<<"$(e2e_rect "$main")"
moved=
for k in $(seq 12); do
  e2e_screenshot "again-$k"
  convert "$E2E_OUT/again-$k.png" -crop "${width}x${height}+${left}+${top}" +repage "$E2E_OUT/again-$k-window.png"
  if [ "$k" -gt 1 ] && [ "$(compare -metric AE "$E2E_OUT/again-$((k - 1))-window.png" "$E2E_OUT/again-$k-window.png" null: 2>&1 | cut -d' ' -f1)" != 0 ]; then
    moved=$k; break
  fi
  sleep 0.25
done
[ -n "$moved" ] || e2e_fail "no start-up animation from the package's files"
e2e_screenshot animation
# Esc stops the animation; then the program leaves as before.
e2e_keys "$window" Escape
sleep 1
e2e_keys "$window" alt+f
e2e_keys "$window" x
e2e_wait_exit 60 || e2e_fail "the program did not end after its animation"

today=$(date +%F)
listing=$(wine "$win_folder\\cetool.exe" days "$file" "$today" "$today" 2>&1 | tr -d '\r')
[[ $listing == "$today "*" Zahnarzt" ]] || e2e_fail "the packaged cetool.exe lists [$listing]"
ini=$(iconv -f utf-16 -t utf-8 "$folder/vexlo.ini" 2>/dev/null || cat "$folder/vexlo.ini")
cp "$folder/vexlo.ini" "$E2E_OUT/vexlo-after.ini"
grep -q '^Event File=.*Rendez-vous.ce' <<<"$ini" || e2e_fail "the vexlo.ini beside the program holds no Event File"
grep -q '^Reminder1=1' <<<"$ini" && grep -q '^Reminder2=1' <<<"$ini" || e2e_fail "the closed notices are not recorded beside the program"
if [ -f "$E2E_WORK/appdata-before.ini" ]; then
  cmp -s "$E2E_WORK/appdata-before.ini" "$appdata" || e2e_fail "the program wrote into %APPDATA%'s vexlo.ini"
else
  [ -f "$appdata" ] && e2e_fail "the program made a vexlo.ini in %APPDATA%"
fi
echo "ok"
