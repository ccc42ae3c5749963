/*
 * Scales by the system's base units: low word horizontal, high vertical.
 */
#include "winbase/dialog_units.h"

#include <windows.h>

int DlgTenthsToPixels(int value, int axis) {
  const LONG base = GetDialogBaseUnits();
  return ScaleDialogTenths(value, axis, LOWORD(base), HIWORD(base));
}
