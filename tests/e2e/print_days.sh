#!/usr/bin/env bash
# Prints a range of three days from the last to the first (Day style, Medium) on the PDF
# printer: three sheets in that order, each titled with its day and holding that day's
# events and no other day's.
source "$(dirname "$0")/scenario_lib.bash"
source "$(dirname "$0")/print_lib.bash"

file=$E2E_WORK/days.ce
"$E2E_CETOOL" new "$file"
"$E2E_CETOOL" add "$file" 1993-03-01 09:00 'Dentist\tBring the card'
"$E2E_CETOOL" add "$file" 1993-03-02 12:30 'Lunch with Ann'
"$E2E_CETOOL" add "$file" 1993-03-03 18:15 'Choir practice'
print_start "$file"

print_open
print_choose alt+d alt+e
print_dates 3 3 1993 1 3 1993
print_ok days
e2e_take_pdfs days 1 >/dev/null
pdf=$E2E_OUT/days-1.pdf
[ "$(pdf_pages "$pdf")" = 3 ] || e2e_fail "days: $(pdf_pages "$pdf") pages, not 3"
[ "$(pdf_size "$pdf")" = 612x792 ] || e2e_fail "the page is $(pdf_size "$pdf") points, not portrait Letter"
pdf_expect "$pdf" 1 'March 3, 1993' 'Choir practice'
pdf_expect "$pdf" 2 'March 2, 1993' 'Lunch with Ann'
pdf_expect "$pdf" 3 'March 1, 1993' 'Dentist' 'Bring the card'
pdf_refuse "$pdf" 1 'Dentist|Lunch'
pdf_refuse "$pdf" 3 'Choir|Lunch'
pdf_png "$pdf" 3 >/dev/null
grep -q '^Style=1302' "$E2E_WORK/vexlo.ini" || e2e_fail "the style was not stored"
echo ok
