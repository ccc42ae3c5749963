# A private CUPS with one PDF printer for the print tests, sourced by lib.sh. The queue
# lives in a folder of its own under the temporary directory: its own cupsd with its own
# configuration, spool, logs and socket (no network port, no browsing), so a system
# cupsd, if any, is never touched. The printer "PDF" writes each job as a PDF through
# Debian's cups-pdf backend. cups-pdf runs only as root and reads its settings from
# /etc/cups, so the queue names a cups-pdf instance of its own with a settings file
# there that only this queue uses, removed again when the queue stops.

VEXLO_CUPS_PDF_PPD=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# Starts the queue and makes it the CUPS server of the programs started from here on.
# Exports CUPS_SERVER (the queue's socket), VEXLO_PDF_OUT (the folder the PDFs land in),
# VEXLO_CUPS_DIR and VEXLO_CUPS_PID. 1 with a message on stderr when it cannot start.
vexlo_start_print_queue() {
  local dir instance i
  for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null || { echo "no print queue: $tool is missing; install Debian's package cups" >&2; return 1; }
  done
  if [ ! -x /usr/lib/cups/backend/cups-pdf ] || [ ! -f "$VEXLO_CUPS_PDF_PPD" ]; then
    echo "no print queue: cups-pdf is missing; install Debian's package printer-driver-cups-pdf" >&2; return 1
  fi
  dir=$(mktemp -d /tmp/vexlo-cups.XXXXXX) || return 1
  # The filters run as the user lp: the folder must be open to it.
  chmod 755 "$dir"
  mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out"
  chmod 1777 "$dir/out"
  instance=$(basename "$dir" | tr -cd 'a-zA-Z0-9' | tr 'A-Z' 'a-z')
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
User lp
Group lp
CONF
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  printf 'Out %s\nAnonDirName %s\nLabel 0\nUserUMask 0022\nAnonUMask 0022\n' "$dir/out" "$dir/out" |
    vexlo_as_root tee "/etc/cups/cups-pdf-$instance.conf" >/dev/null || { rm -rf "$dir"; return 1; }
  # Started directly (or by sudo, which hands a signal on), so the pid is cupsd's own.
  if [ "$(id -u)" -eq 0 ]; then
    cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.txt" 2>&1 &
  else
    sudo cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.txt" 2>&1 &
  fi
  export VEXLO_CUPS_PID=$! VEXLO_CUPS_DIR=$dir VEXLO_CUPS_INSTANCE=$instance
  # Should this shell be killed before it can stop the queue (a timeout's KILL), a
  # watchdog stops it once the shell is gone.
  (
    exec </dev/null >/dev/null 2>&1
    while [ -d "/proc/$$" ] && [ -d "/proc/$VEXLO_CUPS_PID" ]; do sleep 1; done
    if [ -d "/proc/$VEXLO_CUPS_PID" ]; then
      vexlo_as_root kill "$VEXLO_CUPS_PID"
      sleep 1
      vexlo_as_root rm -rf "/etc/cups/cups-pdf-$instance.conf" "$dir"
    fi
  ) &
  VEXLO_CUPS_WATCHDOG=$!
  export CUPS_SERVER=$dir/cups.sock VEXLO_PDF_OUT=$dir/out
  # lpstat exits 0 even when no scheduler answers: its text says.
  for i in $(seq 100); do
    lpstat -r 2>/dev/null | grep -q 'scheduler is running' && break
    kill -0 "$VEXLO_CUPS_PID" 2>/dev/null || break
    sleep 0.1
  done
  if ! lpstat -r 2>/dev/null | grep -q 'scheduler is running' ||
     ! lpadmin -p PDF -E -v "cups-pdf:/$instance" -P "$VEXLO_CUPS_PDF_PPD" -o PageSize=Letter 2>"$dir/log/lpadmin.txt" ||
     ! lpadmin -d PDF 2>>"$dir/log/lpadmin.txt"; then
    echo "no print queue: the private cupsd did not start" >&2
    cat "$dir/log/cupsd.txt" "$dir/log/lpadmin.txt" >&2 2>/dev/null || true
    vexlo_stop_print_queue
    return 1
  fi
}

# Stops the queue started above and removes its folder and settings file; harmless when
# none runs.
vexlo_stop_print_queue() {
  if [ -n "${VEXLO_CUPS_PID:-}" ]; then
    vexlo_as_root kill "$VEXLO_CUPS_PID" 2>/dev/null || true
    wait "$VEXLO_CUPS_PID" 2>/dev/null || true
  fi
  [ -n "${VEXLO_CUPS_WATCHDOG:-}" ] && kill "$VEXLO_CUPS_WATCHDOG" 2>/dev/null || true
  [ -n "${VEXLO_CUPS_INSTANCE:-}" ] && vexlo_as_root rm -f "/etc/cups/cups-pdf-$VEXLO_CUPS_INSTANCE.conf"
  [ -n "${VEXLO_CUPS_DIR:-}" ] && vexlo_as_root rm -rf "$VEXLO_CUPS_DIR"
  VEXLO_CUPS_PID= VEXLO_CUPS_DIR= VEXLO_CUPS_INSTANCE= VEXLO_CUPS_WATCHDOG=
  unset CUPS_SERVER VEXLO_PDF_OUT
}

# Waits until n PDFs (default 1) have landed in VEXLO_PDF_OUT and the queue is idle;
# 1 when they do not come within the seconds given (default 20).
vexlo_wait_for_pdfs() {
  local want=${1:-1} seconds=${2:-20} i have
  for i in $(seq $((seconds * 10))); do
    have=$(find "$VEXLO_PDF_OUT" -name '*.pdf' -size +0 2>/dev/null | wc -l)
    if [ "$have" -ge "$want" ] && ! lpstat -o 2>/dev/null | grep -q .; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Makes the printer "PDF" the default printer of the current Wine prefix (WIN.INI's
# "device"), as Wine names printers it finds in CUPS.
# A first start of a prefix's server on a loaded machine can fail the command; it is
# tried once more before the failure is reported with reg's own words.
vexlo_wine_default_printer() {
  local try out
  for try in 1 2; do
    if out=$(wine reg add 'HKCU\Software\Microsoft\Windows NT\CurrentVersion\Windows' /v Device \
               /t REG_SZ /d 'PDF,wineps.drv,CUPS:PDF' /f 2>&1); then
      wineserver -w
      return 0
    fi
    wineserver -w || true
  done
  echo "cannot make PDF the default printer of $WINEPREFIX: $out" >&2
  return 1
}
