// The theme file services: the index range and the record table.
#include "vexlotp/handle_source.h"
#include "vexlotp/theme_file.h"
#include "vexlotp/vexlotp.h"

VEXLOTPAPI int WINAPI GETDATERANGE(HANDLE file, DWORD* first, DWORD* last) {
  ByteSource source = HandleSource(file);
  uint32_t a = 0, b = 0;
  if (ReadDateRange(source, &a, &b)) {
    if (first) *first = a;
    if (last) *last = b;
  }
  return 1;
}

VEXLOTPAPI int WINAPI POINTFILETOTHEME(HANDLE file, DWORD index) {
  ByteSource source = HandleSource(file);
  return PointFileToTheme(source, index);
}
