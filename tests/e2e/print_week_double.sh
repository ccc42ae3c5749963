#!/usr/bin/env bash
# Prints one week on double pages (Large): a left sheet from Monday 1 March 1993 with
# Monday to Wednesday and a right sheet with Thursday to Sunday, each with its events.
source "$(dirname "$0")/scenario_lib.bash"
source "$(dirname "$0")/print_lib.bash"

file=$E2E_WORK/week.ce
"$E2E_CETOOL" new "$file"
"$E2E_CETOOL" add "$file" 1993-03-01 08:00 'Team meeting'
"$E2E_CETOOL" add "$file" 1993-03-03 14:00 'Haircut'
"$E2E_CETOOL" add "$file" 1993-03-05 19:30 'Concert'
"$E2E_CETOOL" add "$file" 1993-03-07 10:00 'Brunch'
print_start "$file"

print_open
print_choose alt+w alt+u alt+l
print_dates 3 3 1993 3 3 1993
print_ok week
e2e_take_pdfs week 1 >/dev/null
pdf=$E2E_OUT/week-1.pdf
[ "$(pdf_pages "$pdf")" = 2 ] || e2e_fail "week: $(pdf_pages "$pdf") pages, not 2"
[ "$(pdf_size "$pdf")" = 612x792 ] || e2e_fail "the page is $(pdf_size "$pdf") points, not portrait Letter"
pdf_expect "$pdf" 1 'March 1' '1993' 'Team meeting' 'Haircut'
pdf_refuse "$pdf" 1 'Concert|Brunch'
pdf_expect "$pdf" 2 'March 7' '1993' 'Concert' 'Brunch'
pdf_refuse "$pdf" 2 'Team meeting|Haircut'
pdf_png "$pdf" 1 >/dev/null
pdf_png "$pdf" 2 >/dev/null
echo ok
