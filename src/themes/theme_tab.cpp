#include "themes/theme_tab.h"

#include <algorithm>
#include <optional>

#include "base/pending_message.h"
#include "themes/pack_contract.h"
#include "vexlo/display_class_cache.h"
#include "winbase/bitmap_resource.h"
#include "winbase/gdi_scoped.h"
#include "winbase/part_links.h"
#include "winbase/screen_bitmap.h"
#include "winbase/shell_fonts.h"
#include "winbase/shell_windows.h"

namespace {

constexpr int kThemeTabId = 0;
constexpr POINT kUpOffset{4, 4};
constexpr POINT kDownOffset{6, 6};

// The pack's picture: read in place from its resource where it is a colour bitmap that
// can be set as it is stored, else loaded as a bitmap.
struct TabPicture {
  BitmapResource resource;
  HBITMAP loaded;
  SIZE Size() const { return resource.info ? resource.size : BitmapSize(loaded); }
};

// Copies of the raised and pressed frames with the picture at the two offsets, made through
// one screen context and one memory context per bitmap, each bitmap selected once (under
// Wine every selection of a bitmap asks the display driver whether the screen changed).
// 1 when both are made; nothing is left over otherwise.
int FramedPictures(HBITMAP frameUp, HBITMAP frameDown, const TabPicture& picture, HBITMAP* up, HBITMAP* down) {
  const SIZE upSize = BitmapSize(frameUp), downSize = BitmapSize(frameDown);
  const SIZE pictureSize = picture.Size();
  if (!upSize.cx || !upSize.cy || !downSize.cx || !downSize.cy || !pictureSize.cx) return 0;
  ScopedWindowDC screen(nullptr);
  if (!screen.get()) return 0;
  const int plainBits = PlainBitmapBits(screen.get());
  ScopedGdiObject<HBITMAP> upCopy(CreateScreenFormatBitmap(screen.get(), plainBits, upSize.cx, upSize.cy));
  ScopedGdiObject<HBITMAP> downCopy(CreateScreenFormatBitmap(screen.get(), plainBits, downSize.cx, downSize.cy));
  ScopedMemoryDC upTarget(screen.get());
  ScopedMemoryDC downTarget(screen.get());
  ScopedMemoryDC source(screen.get());
  if (!upCopy.get() || !downCopy.get() || !upTarget.get() || !downTarget.get() || !source.get()) return 0;
  {
    ScopedSelect intoUp(upTarget.get(), upCopy.get());
    ScopedSelect intoDown(downTarget.get(), downCopy.get());
    const HGDIOBJ own = SelectObject(source.get(), frameUp);
    BitBlt(upTarget.get(), 0, 0, upSize.cx, upSize.cy, source.get(), 0, 0, SRCCOPY);
    SelectObject(source.get(), frameDown);
    BitBlt(downTarget.get(), 0, 0, downSize.cx, downSize.cy, source.get(), 0, 0, SRCCOPY);
    if (picture.resource.info) {
      SetBitmapResourceBits(upTarget.get(), kUpOffset.x, kUpOffset.y, picture.resource);
      SetBitmapResourceBits(downTarget.get(), kDownOffset.x, kDownOffset.y, picture.resource);
    } else {
      SelectObject(source.get(), picture.loaded);
      BitBlt(upTarget.get(), kUpOffset.x, kUpOffset.y, pictureSize.cx, pictureSize.cy, source.get(), 0, 0, SRCCOPY);
      BitBlt(downTarget.get(), kDownOffset.x, kDownOffset.y, pictureSize.cx, pictureSize.cy, source.get(), 0, 0,
             SRCCOPY);
    }
    if (own) SelectObject(source.get(), own);
  }
  *up = upCopy.release();
  *down = downCopy.release();
  return 1;
}

// The tab's text and a width that holds it and the picture; the height stays.
void FitTabText(HWND tab, HINSTANCE pack, int imageWidth) {
  char text[TP_TAB_TEXT_CAPACITY] = {};
  if (!LoadStringA(pack, TPS_TAB_TEXT, text, sizeof text) || !text[0]) lstrcpyA(text, " ");
  SetWindowTextA(tab, text);
  RECT measured{0, 0, 1, 1};
  {
    // The shell's memory context measures as the tab's own would; taking the tab's would
    // make the system a new display context for it.
    std::optional<ScopedWindowDC> windowDC;
    if (!shellWindows.memoryDC) windowDC.emplace(tab);
    HDC dc = windowDC ? windowDC->get() : shellWindows.memoryDC;
    if (dc) {
      ScopedSelect font(dc, shellFonts.smallFont);
      DrawTextA(dc, text, -1, &measured, DT_CALCRECT);
    }
  }
  RECT bounds{};
  GetWindowRect(tab, &bounds);
  const int width = std::max(static_cast<int>(measured.right - measured.left) + 4, imageWidth);
  SetWindowPos(tab, nullptr, 0, 0, width, bounds.bottom - bounds.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(tab, nullptr, TRUE);
}

}  // namespace

int ThemeTabBitmapId(int displayClass) {
  if (displayClass == 1) return TPB_TAB_CLASS1;
  if (displayClass == 3) return TPB_TAB_CLASS3;
  return TPB_TAB_CLASS2;
}

int ApplyThemeTabLook(HWND mainWindow, HINSTANCE pack) {
  HWND tab = GetDlgItem(mainWindow, kThemeTabId);
  if (!tab) return 0;
  const int pictureId = ThemeTabBitmapId(ProgramDisplayClass());
  const BitmapResource resource = FindBitmapResource(pack, pictureId);
  ScopedGdiObject<HBITMAP> loaded(resource.info ? nullptr : LoadBitmapA(pack, MAKEINTRESOURCEA(pictureId)));
  // A pack without the picture keeps the plain tab, with a blank text; only a failed copy
  // is a lack of memory. A pack that has it gets its own text below.
  if (!resource.info && !loaded.get()) {
    SetWindowTextA(tab, " ");
    return 0;
  }
  const TabPicture picture{resource, loaded.get()};
  HBITMAP frameUp = bookRequests.themeTabFrame ? bookRequests.themeTabFrame(0) : nullptr;
  HBITMAP frameDown = bookRequests.themeTabFrame ? bookRequests.themeTabFrame(1) : nullptr;
  HBITMAP up = nullptr, down = nullptr;
  if (!FramedPictures(frameUp, frameDown, picture, &up, &down) || !bookRequests.setButtonImages ||
      !bookRequests.setButtonImages(kThemeTabId, up, down)) {
    if (up) DeleteObject(up);
    if (down) DeleteObject(down);
    SetWindowTextA(tab, " ");
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  FitTabText(tab, pack, BitmapSize(frameUp).cx);
  return 1;
}
