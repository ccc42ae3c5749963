# Shared by start.sh and test.sh: installs what is missing, configures and builds what
# is stale, and keeps the private Wine prefix. Sourced, not run.
set -euo pipefail

VEXLO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
VEXLO_BUILD=${VEXLO_BUILD:-$VEXLO_ROOT/build}
export WINEPREFIX=${VEXLO_WINEPREFIX:-$VEXLO_BUILD/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer dialogs when the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
export WINEARCH=win64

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
VEXLO_WINE_PACKAGES=(wine wine64 xvfb xauth xdotool x11-apps x11-utils imagemagick)
VEXLO_TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev clang libclang-rt-14-dev)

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
vexlo_build_preset() {
  local preset=$1 dir=$VEXLO_BUILD/$1
  if [ ! -f "$dir/build.ninja" ]; then
    vexlo_log "configuring $preset"
    cmake -S "$VEXLO_ROOT" -B "$dir" --preset "$preset" >/dev/null
  fi
  vexlo_log "building $preset"
  cmake --build "$dir" -- -k 0
}

# The private Wine prefix inside the build folder, made once. A fresh prefix has an
# empty Fonts folder, so Debian's Wine fonts are copied in ("Helv", "MS Sans Serif").
vexlo_ensure_prefix() {
  if [ ! -f "$WINEPREFIX/.vexlo-ready" ]; then
    vexlo_log "making the Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    vexlo_register_profile
    # Nothing of the set-up may linger: a desktop process started without an X display
    # would keep the program's windows from ever appearing.
    wineserver -w
    touch "$WINEPREFIX/.vexlo-ready"
  fi
}

# Switches to another prefix of the build folder: the Wine tests and the end-to-end
# scenarios each have their own, so they never disturb the program's own prefix (nor
# each other's wineserver).
vexlo_use_prefix() {
  export WINEPREFIX=$VEXLO_BUILD/$1
  vexlo_ensure_prefix
}

# The profile file the program finds in the prefix: %APPDATA%\Vexlo\vexlo.ini.
vexlo_prefix_profile() {
  local appdata
  appdata=$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')
  printf '%s/Vexlo/vexlo.ini\n' "$(winepath -u "$appdata" 2>/dev/null)"
}

vexlo_register_profile() {
  local ini
  ini=$(vexlo_prefix_profile)
  mkdir -p "$(dirname "$ini")"
  [ -f "$ini" ] || printf '[Internal]\r\n' > "$ini"
  printf '%s\n' "$ini" > "$WINEPREFIX/.vexlo-profile"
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
