# Helpers of the print scenarios: the real program prints on the PDF printer of a
# private CUPS; the PDFs are read back with poppler's pdfinfo, pdftotext and pdftoppm.
# Sourced after scenario_lib.bash.

PRINT=Print

# Starts the queue, the display and the program on an event file; exports PRINT_MAIN (the
# main window's id).
print_start() {
  local file=$1
  e2e_start_print_queue
  e2e_start_display
  e2e_use_profile
  e2e_start_program "$(winepath -w "$file")"
  PRINT_MAIN=$(e2e_wait_window 'Vexlo Datebook - ' 60) || e2e_fail "no main window"
  sleep 1
}

# File > Print...; waits for the dialog.
print_open() {
  e2e_keys "$PRINT_MAIN" alt+f p
  PRINT_DIALOG=$(e2e_wait_window "^$PRINT\$" 20) || e2e_fail "no Print dialog"
  sleep 0.3
}

# Types one field of a date control (10 day, 11 month, 12 year) as a person would.
print_field() {
  local control=$1 field=$2 text=$3
  e2e_click 1 c c "$PRINT" "$control" "$field"
  xdotool key End BackSpace BackSpace BackSpace BackSpace
  xdotool type --delay 60 "$text"
  sleep 0.2
}

# print_dates D M Y D M Y: the From and To dates.
print_dates() {
  print_field 1306 12 "$3"; print_field 1306 11 "$2"; print_field 1306 10 "$1"
  print_field 1307 12 "$6"; print_field 1307 11 "$5"; print_field 1307 10 "$4"
}

# Presses the dialog's buttons by their mnemonics (alt+d Day, alt+u Double Page, alt+p
# Full Page ...), then OK; the job runs at once.
print_choose() { e2e_keys "$PRINT_DIALOG" "$@"; }
print_ok() {
  e2e_screenshot "$1-dialog"
  e2e_click 1 c c "$PRINT" 1
}

pdf_pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
# The page's size in points as it is shown, its rotation taken into account.
pdf_size() {
  pdfinfo "$1" | awk '/^Page size:/ { w = $3; h = $5 } /^Page rot:/ { r = $3 }
                      END { if (r == 90 || r == 270) print h "x" w; else print w "x" h }'
}
# The text of one page, blanks squeezed.
pdf_text() { pdftotext -f "$2" -l "$2" "$1" - | tr -s ' \t' ' '; }

# Fails unless page n of the PDF holds every pattern (extended regular expressions).
pdf_expect() {
  local pdf=$1 page=$2 text pattern
  shift 2
  text=$(pdf_text "$pdf" "$page")
  for pattern in "$@"; do
    grep -qE -- "$pattern" <<<"$text" || e2e_fail "$(basename "$pdf") page $page lacks [$pattern]; it holds: $(tr '\n' '|' <<<"$text")"
  done
}

# Fails when page n of the PDF holds the pattern.
pdf_refuse() {
  local pdf=$1 page=$2 pattern=$3
  pdf_text "$pdf" "$page" | grep -qE -- "$pattern" && e2e_fail "$(basename "$pdf") page $page holds [$pattern]"
  return 0
}

# Page n as a PNG beside the PDF (100 dpi), to look at.
pdf_png() {
  pdftoppm -f "$2" -l "$2" -r 100 -png -singlefile "$1" "${1%.pdf}-page$2"
  echo "${1%.pdf}-page$2.png"
}

# The size of the ink on a page at 20 dpi: "width height" in pixels.
pdf_ink() {
  local png=$E2E_WORK/ink
  pdftoppm -f "$2" -l "$2" -r 20 -gray -png -singlefile "$1" "$png"
  convert "$png.png" -trim -format '%w %h' info:
}
