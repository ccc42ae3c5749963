#!/usr/bin/env bash
# Prints the year 1993 in two sizes, Small and Large: one sheet each, titled with the
# year and showing its months; the Small calendar takes less of the sheet than the Large.
source "$(dirname "$0")/scenario_lib.bash"
source "$(dirname "$0")/print_lib.bash"

file=$E2E_WORK/year.ce
"$E2E_CETOOL" new "$file"
"$E2E_CETOOL" add "$file" 1993-06-15 12:00 'Picnic'
print_start "$file"

for size in small:alt+s large:alt+l; do
  name=year-${size%%:*}
  print_open
  print_choose alt+y "${size#*:}"
  print_dates 1 6 1993 1 6 1993
  print_ok "$name"
  e2e_take_pdfs "$name" 1 >/dev/null
  pdf=$E2E_OUT/$name-1.pdf
  [ "$(pdf_pages "$pdf")" = 1 ] || e2e_fail "$name: $(pdf_pages "$pdf") pages, not 1"
  [ "$(pdf_size "$pdf")" = 612x792 ] || e2e_fail "the page is $(pdf_size "$pdf") points, not portrait Letter"
  pdf_expect "$pdf" 1 '1993' 'January' 'June' 'December'
  pdf_png "$pdf" 1 >/dev/null
done
read -r small_w small_h <<<"$(pdf_ink "$E2E_OUT/year-small-1.pdf" 1)"
read -r large_w large_h <<<"$(pdf_ink "$E2E_OUT/year-large-1.pdf" 1)"
# Small is 3.75 x 6.75 inches, Large 8.5 x 11: at 20 dpi about 75 x 135 and 170 x 220.
[ "$small_w" -lt $((large_w * 6 / 10)) ] && [ "$small_h" -lt "$large_h" ] ||
  e2e_fail "the Small year (${small_w}x${small_h}) is not smaller than the Large one (${large_w}x${large_h})"
echo ok
