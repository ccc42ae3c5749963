#!/usr/bin/env bash
# Turns the PDF printer to landscape through Printer Setup and its driver's own settings,
# then prints one month on a Full Page: one landscape sheet titled with the month, its
# events in their cells.
source "$(dirname "$0")/scenario_lib.bash"
source "$(dirname "$0")/print_lib.bash"

file=$E2E_WORK/month.ce
"$E2E_CETOOL" new "$file"
"$E2E_CETOOL" add "$file" 1993-03-08 09:00 'Dentist'
"$E2E_CETOOL" add "$file" 1993-03-22 20:00 'Theatre'
"$E2E_CETOOL" add "$file" 1993-04-02 07:00 'April trip'
print_start "$file"

e2e_keys "$PRINT_MAIN" alt+f r
setup=$(e2e_wait_window '^Printer Setup$' 20) || e2e_fail "no Printer Setup"
e2e_screenshot printer-setup
e2e_keys "$setup" alt+s
driver=$(e2e_wait_window '^Options$' 20) || e2e_fail "Setup... showed no driver settings"
e2e_keys "$driver" alt+l
e2e_screenshot driver-landscape
e2e_keys "$driver" Return
sleep 0.5
e2e_keys "$setup" Return
sleep 0.5

print_open
print_choose alt+m alt+i alt+p
print_dates 15 3 1993 15 3 1993
print_ok month
e2e_take_pdfs month 1 >/dev/null
pdf=$E2E_OUT/month-1.pdf
[ "$(pdf_pages "$pdf")" = 1 ] || e2e_fail "month: $(pdf_pages "$pdf") pages, not 1"
[ "$(pdf_size "$pdf")" = 792x612 ] || e2e_fail "month: the page is $(pdf_size "$pdf") points, not landscape Letter"
pdf_expect "$pdf" 1 'March 1993' 'Dentist' 'Theatre'
pdf_refuse "$pdf" 1 'April trip'
pdf_png "$pdf" 1 >/dev/null
echo ok
