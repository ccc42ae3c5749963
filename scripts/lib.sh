# Shared by start.sh and test.sh: installs what is missing, configures and builds what
# is stale, and keeps the private Wine prefix. Sourced, not run.
set -euo pipefail
# A step that ends a script through errexit names itself: the script, the line, the
# command and its status. Many steps send their own output to /dev/null, and without this
# their failure would end the script without a word.
set -E
trap 'vexlo_failed=$?; printf "%s: line %s: \"%s\" failed (status %s)\n" "${0##*/}" "$LINENO" "$BASH_COMMAND" "$vexlo_failed" >&2' ERR

VEXLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEXLO_BUILD=${VEXLO_BUILD:-$VEXLO_ROOT/build}
export WINEPREFIX=${VEXLO_WINEPREFIX:-$VEXLO_BUILD/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs when the prefix is made, and no menu entries or file
# types written into the user's home (winemenubuilder): the prefixes stay in build/.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=;winemenubuilder.exe=d}
export WINEARCH=win64
# Wine maps file names to and from the Unix locale's character set; without a UTF-8
# locale (a bare root, a service's empty environment) names outside ASCII cannot be
# opened at all. C.UTF-8 is part of every Debian C library.
if [ "$(locale charmap 2>/dev/null)" != "UTF-8" ]; then
  export LC_ALL=C.UTF-8
fi

source "$VEXLO_ROOT/scripts/print_queue.bash"

vexlo_log() { printf '==> %s\n' "$*" >&2; }

vexlo_as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# Installs the Debian packages among "$@" that are not installed yet.
vexlo_require_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  vexlo_log "installing ${missing[*]}"
  vexlo_as_root apt-get update -q
  DEBIAN_FRONTEND=noninteractive vexlo_as_root apt-get install -y -q --no-install-recommends "${missing[@]}"
}

VEXLO_BUILD_PACKAGES=(cmake ninja-build g++ python3 g++-mingw-w64-x86-64-posix)
VEXLO_WINE_PACKAGES=(wine wine64 fonts-wine fonts-dejavu-extra libasound2-data xvfb xauth xdotool x11-apps x11-utils imagemagick procps evilwm)
VEXLO_WINE_FONTS=/usr/share/wine/fonts
VEXLO_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev libical-dev xdg-utils desktop-file-utils libfile-mimeinfo-perl
                     cups printer-driver-cups-pdf poppler-utils unzip)

# The test peers from npm (node-pkware, the other implementation of the implode format
# that the compression tests compare with), in build/node-peers.
VEXLO_NODE_PEERS=(node-pkware@5.1.0)
vexlo_require_node_peers() {
  local dir=$VEXLO_BUILD/node-peers
  command -v node >/dev/null || vexlo_require_packages nodejs
  command -v npm >/dev/null || vexlo_require_packages npm
  if [ ! -f "$dir/node_modules/node-pkware/package.json" ]; then
    vexlo_log "installing ${VEXLO_NODE_PEERS[*]} into $dir"
    mkdir -p "$dir"
    npm install --prefix "$dir" --no-audit --no-fund --no-save "${VEXLO_NODE_PEERS[@]}" >/dev/null
  fi
}

# Configures a preset on first use (or when its cache is gone), then builds what is stale.
# One build of a folder at a time: start commands run side by side (the end-to-end
# scenarios run several) wait for each other instead of building into the same folder.
vexlo_build_preset() {
  local preset=$1 dir=$VEXLO_BUILD/$1
  mkdir -p "$dir"
  (
    flock 9
    if [ ! -f "$dir/build.ninja" ]; then
      vexlo_log "configuring $preset"
      cmake -S "$VEXLO_ROOT" -B "$dir" --preset "$preset" >/dev/null
    fi
    vexlo_log "building $preset"
    cmake --build "$dir" -- -k 0
  ) 9>"$dir/.vexlo-build.lock"
}

# The private Wine prefix inside the build folder, made once. A fresh prefix has an
# empty Fonts folder, so Debian's Wine fonts are copied in ("Helv", "MS Sans Serif").
# The prefix is made in a scratch folder beside it and moved into place only when every
# step has worked, so a failed step leaves nothing half made and says what is missing.
vexlo_ensure_prefix() {
  if [ -f "$WINEPREFIX/.vexlo-ready" ]; then vexlo_prefix_fonts; return; fi
  local final=$WINEPREFIX making status=0
  if ! compgen -G "$VEXLO_WINE_FONTS/*" >/dev/null; then
    echo "cannot make the Wine prefix: $VEXLO_WINE_FONTS holds no fonts; install Debian's package fonts-wine" >&2
    return 1
  fi
  vexlo_log "making the Wine prefix $final"
  # A folder without the ready mark was left by a step that failed: nothing ran in it.
  rm -rf "$final" "$final".making-*
  mkdir -p "$(dirname "$final")"
  making=$(mktemp -d "$final.making-XXXXXX")
  WINEPREFIX=$making vexlo_make_prefix "$final" || status=$?
  if [ "$status" -ne 0 ]; then
    WINEPREFIX=$making wineserver -k 2>/dev/null || true
    rm -rf "$making"
    return "$status"
  fi
  mv "$making" "$final"
}

# The steps of vexlo_ensure_prefix, in WINEPREFIX (the scratch folder); the prefix will
# live at $1.
vexlo_make_prefix() {
  local final=$1 log
  log=$(mktemp)
  if ! wineboot -i >"$log" 2>&1 || ! wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ] ||
     [ ! -d "$WINEPREFIX/drive_c/windows/system32" ]; then
    echo "cannot make the Wine prefix: wineboot made no Windows folder (are wine and wine64 installed?)" >&2
    tail -n 20 "$log" >&2; rm -f "$log"
    return 1
  fi
  rm -f "$log"
  mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
  if ! cp "$VEXLO_WINE_FONTS"/* "$WINEPREFIX/drive_c/windows/Fonts/"; then
    echo "cannot make the Wine prefix: the fonts of $VEXLO_WINE_FONTS do not copy" >&2
    return 1
  fi
  vexlo_register_profile "$final" || { echo "cannot make the Wine prefix: no profile folder" >&2; return 1; }
  vexlo_prefix_fonts || { echo "cannot make the Wine prefix: its font settings do not import" >&2; return 1; }
  # Nothing of the set-up may linger: a desktop process started without an X display
  # would keep the program's windows from ever appearing.
  wineserver -w
  touch "$WINEPREFIX/.vexlo-ready"
}

# The prefix's font settings (scripts/wine-fonts.reg), imported again whenever the file
# differs from the copy last imported, so prefixes made before a change follow it too.
vexlo_prefix_fonts() {
  local reg=$VEXLO_ROOT/scripts/wine-fonts.reg stamp=$WINEPREFIX/.vexlo-fonts.reg
  cmp -s "$reg" "$stamp" && return 0
  wine regedit /S "$(winepath -w "$reg")" >/dev/null 2>&1 || return 1
  wineserver -w
  cp "$reg" "$stamp"
}

# Switches to another prefix of the build folder: the Wine tests and the end-to-end
# scenarios each have their own, so they never disturb the program's own prefix (nor
# each other's wineserver).
vexlo_use_prefix() {
  export WINEPREFIX=$VEXLO_BUILD/$1
  vexlo_ensure_prefix
}

# Whether Wine hands its top-level windows to a window manager (Y, Wine's default) or
# places and frames them itself (N). Under an X server without a window manager a managed
# window takes Wine two seconds to destroy, waiting for a manager that never answers;
# unmanaged it takes a millisecond. Set in the current prefix before its X server starts.
vexlo_window_management() {
  local want=$1 have
  have=$(awk '/^\[/ { inside = ($0 ~ /^\[Software\\\\Wine\\\\X11 Driver\]/) }
              inside && /^"Managed"=/ { gsub(/"/, "", $0); sub(/^Managed=/, "", $0); print }' \
           "$WINEPREFIX/user.reg" 2>/dev/null)
  [ "$have" = "$want" ] && return 0
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d "$want" /f >/dev/null 2>&1 || {
    echo "cannot set the window management of $WINEPREFIX" >&2; return 1; }
  # The value is on disk, and the desktop process of reg gone, once the server has ended.
  wineserver -w
}

# Points the ALSA output of the Wine programs started from here on at a WAV file in the
# folder $1: a copy of the system's alsa.conf, without the hooks that would read the
# machine's own sound set-up, whose default device is a file. Each opening of the device
# starts the file afresh; it is complete once the device is closed. Exports
# ALSA_CONFIG_PATH and VEXLO_SOUND_WAV (the file).
vexlo_sound_to_file() {
  local folder=$1 system=/usr/share/alsa/alsa.conf
  if [ ! -f "$system" ]; then
    echo "cannot route the sound into a file: $system is missing; install Debian's package libasound2-data" >&2
    return 1
  fi
  awk '/^@hooks \[/ { skip = 1 } skip && /^\]/ { skip = 0; next } !skip' "$system" >"$folder/alsa.conf"
  cat >>"$folder/alsa.conf" <<CONF
pcm.!default {
  type file
  slave.pcm "null"
  file "$folder/sound.wav"
  format "wav"
}
CONF
  export ALSA_CONFIG_PATH=$folder/alsa.conf VEXLO_SOUND_WAV=$folder/sound.wav
}

# The profile file the program finds in the prefix: %APPDATA%\Vexlo\vexlo.ini.
vexlo_prefix_profile() {
  local appdata
  appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
  [ -n "$appdata" ] || return 1
  printf '%s/Vexlo/vexlo.ini\n' "$(winepath -u "$appdata" 2>/dev/null)"
}

# Makes the profile file in the prefix being made and notes where it will be once the
# prefix is at $1.
vexlo_register_profile() {
  local ini
  ini=$(vexlo_prefix_profile) || return 1
  mkdir -p "$(dirname "$ini")" || return 1
  [ -f "$ini" ] || printf '[Internal]\r\n' > "$ini"
  printf '%s\n' "${1:-$WINEPREFIX}${ini#"$WINEPREFIX"}" > "$WINEPREFIX/.vexlo-profile"
}

# Starts a private X server (of the given size) and exports DISPLAY; its pid is in
# VEXLO_XVFB_PID. The server picks a free display itself (-displayfd), so parallel
# runs never share or fight over one.
vexlo_start_xvfb() {
  local size=${1:-1024x768} numberFile i
  numberFile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
  VEXLO_XVFB_PID=$!
  for i in $(seq 100); do
    if [ -s "$numberFile" ] && DISPLAY=":$(head -n 1 "$numberFile")" xdpyinfo >/dev/null 2>&1; then
      export DISPLAY=":$(head -n 1 "$numberFile")"
      rm -f "$numberFile"
      return 0
    fi
    kill -0 "$VEXLO_XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$numberFile"
  echo "the X server did not start" >&2
  return 1
}

vexlo_stop_xvfb() {
  [ -n "${VEXLO_XVFB_PID:-}" ] && kill "$VEXLO_XVFB_PID" 2>/dev/null || true
  VEXLO_XVFB_PID=
}

# Runs a Windows program under Wine inside a private X server of 1024 x 768.
vexlo_xvfb_wine() {
  vexlo_start_xvfb || return 1
  local status=0
  wine "$@" || status=$?
  vexlo_stop_xvfb
  return $status
}

# Registers the cartoon pack and its data files in the vexlo.ini beside the built
# program (made if missing), so build/mingw/bin is a portable installation: the values
# are relative to the folder of vexlo.ini, and the folder can be copied anywhere, also
# to Windows. The data keys are the data files' names (Aug1992v.mtf holds the key
# Aug1992v). Existing keys of other sections are kept. With a profile of another folder
# as $2 (a test's own), the values are the full Windows paths of the files in $1.
vexlo_register_cartoon_pack() {
  local bin=${1:-$VEXLO_BUILD/mingw/bin} ini=${2:-} prefix=
  [ -f "$bin/mirthly2.dll" ] && [ -d "$bin/mirthly" ] || return 0
  if [ -n "$ini" ]; then prefix="$(winepath -w "$bin")\\"; else ini=$bin/vexlo.ini; fi
  python3 "$VEXLO_ROOT/scripts/register_pack.py" "$ini" Mirthly mirthly2.dll "$prefix" --data "$bin/mirthly"
}

# Registers the almanac pack (valmanac.dll) like the cartoon pack above, as the first of
# "Theme Packs" so it is the one a first start shows; the packs listed before keep their
# order after it and every other key of the profile is kept.
vexlo_register_almanac_pack() {
  local bin=${1:-$VEXLO_BUILD/mingw/bin} ini=${2:-} prefix=
  [ -f "$bin/valmanac.dll" ] || return 0
  if [ -n "$ini" ]; then prefix="$(winepath -w "$bin")\\"; else ini=$bin/vexlo.ini; fi
  python3 "$VEXLO_ROOT/scripts/register_pack.py" "$ini" Almanac valmanac.dll "$prefix" --first
}

# Every theme pack of the build in $1, registered as the two functions above do: in the
# vexlo.ini of $1 with relative paths, or in the profile $2 with full ones.
vexlo_register_packs() {
  vexlo_register_cartoon_pack "$@"
  vexlo_register_almanac_pack "$@"
}
