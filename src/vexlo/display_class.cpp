/*
 * Classes the screen from its driver's capabilities, answering 2 when no display context can be
 * had.
 */
#include "vexlo/vexlo.h"

VEXLOAPI int WINAPI UTILDISPLAYCLASS(void) {
  HDC screen = GetDC(nullptr);
  if (!screen) return 2;
  const int aspectX = GetDeviceCaps(screen, ASPECTX);
  const int aspectY = GetDeviceCaps(screen, ASPECTY);
  const int width = GetDeviceCaps(screen, HORZRES);
  const int height = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  // Tested first: non-square pixels give 1 even at 1024 x 768.
  if (aspectX != aspectY || height < 480) return 1;
  if (width >= 1024 && height >= 768) return 3;
  return 2;
}
