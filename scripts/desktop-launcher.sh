#!/usr/bin/env bash
# Adds a desktop launcher for Vexlo Datebook to the user's own menus, or takes it away
# again with --remove. Nothing is written outside the home folder:
#   ~/.local/share/applications/vexlo-datebook.desktop   starts this checkout's start.sh
#                                                         with the file it is given
#   ~/.local/share/mime/packages/vexlo-datebook.xml      the type of ".ce" event files
#   ~/.config/mimeapps.list (through xdg-mime)           the launcher opens that type
# (XDG_DATA_HOME and XDG_CONFIG_HOME move the first two and the last.)
# Usage: scripts/desktop-launcher.sh [--remove]
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
data=${XDG_DATA_HOME:-$HOME/.local/share}
type=application/x-vexlo-event-file
desktop=$data/applications/vexlo-datebook.desktop
mime=$data/mime/packages/vexlo-datebook.xml

refresh() {  # the caches the desktop reads the two folders through, where the tools exist
  if command -v update-mime-database >/dev/null; then update-mime-database "$data/mime"; fi
  if command -v update-desktop-database >/dev/null; then update-desktop-database "$data/applications"; fi
}

if [ "${1:-}" = --remove ]; then
  rm -f "$desktop" "$mime"
  defaults=${XDG_CONFIG_HOME:-$HOME/.config}/mimeapps.list
  if [ -f "$defaults" ]; then sed -i "\|^$type=vexlo-datebook.desktop;*\$|d" "$defaults"; fi
  mkdir -p "$data/mime/packages" "$data/applications"
  refresh
  echo "removed the launcher of Vexlo Datebook"
  exit 0
fi
[ $# -eq 0 ] || { echo "usage: $0 [--remove]" >&2; exit 2; }

# The program's path as an Exec argument: quoted when it holds a space or a character the
# launcher's command line reserves, with ", \`, $ and \ escaped inside the quotes; then
# every \ doubled and % written twice, as the value of a desktop entry's key wants.
exec_path() {
  local path=$1 reserved='[[:space:]"'\''\`$<>~|&;*?#()]'
  if [[ $path =~ $reserved ]]; then
    path=$(printf '%s' "$path" | sed -e 's/[\\"`$]/\\&/g')
    path="\"$path\""
  fi
  printf '%s' "$path" | sed -e 's/\\/\\\\/g' -e 's/%/%%/g'
}

mkdir -p "$(dirname "$desktop")" "$(dirname "$mime")"
cat >"$mime" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="$type">
    <comment>Vexlo Datebook event file</comment>
    <glob pattern="*.ce"/>
  </mime-type>
</mime-info>
XML
cat >"$desktop" <<DESKTOP
[Desktop Entry]
Type=Application
Name=Vexlo Datebook
GenericName=Appointment Book
Comment=Appointments and recurring events in .ce event files
Exec=$(exec_path "$root/start.sh") %f
Terminal=false
Categories=Office;Calendar;
MimeType=$type;
DESKTOP
refresh
if command -v xdg-mime >/dev/null; then
  xdg-mime default vexlo-datebook.desktop "$type"
else
  echo "xdg-mime (Debian's xdg-utils) is not installed: choose Vexlo Datebook for .ce files in the file manager's Open With" >&2
fi
echo "added $desktop"
