#include "themes/theme_tab.h"

#include <algorithm>

#include "base/pending_message.h"
#include "themes/pack_contract.h"
#include "vexlo/vexlo.h"
#include "winbase/gdi_scoped.h"
#include "winbase/part_links.h"
#include "winbase/shell_fonts.h"

namespace {

constexpr int kThemeTabId = 0;
constexpr POINT kUpOffset{4, 4};
constexpr POINT kDownOffset{6, 6};

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  if (!bitmap || !GetObjectA(bitmap, sizeof info, &info)) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

// A copy of frame with picture copied in at offset; nullptr when it could not be made.
HBITMAP FramedPicture(HBITMAP frame, HBITMAP picture, POINT offset) {
  const SIZE frameSize = BitmapSize(frame);
  const SIZE pictureSize = BitmapSize(picture);
  if (!frameSize.cx || !frameSize.cy || !pictureSize.cx) return nullptr;
  ScopedWindowDC screen(nullptr);
  if (!screen.get()) return nullptr;
  HBITMAP copy = CreateCompatibleBitmap(screen.get(), frameSize.cx, frameSize.cy);
  ScopedMemoryDC target(screen.get());
  ScopedMemoryDC source(screen.get());
  if (!copy || !target.get() || !source.get()) {
    if (copy) DeleteObject(copy);
    return nullptr;
  }
  {
    ScopedSelect into(target.get(), copy);
    {
      ScopedSelect from(source.get(), frame);
      BitBlt(target.get(), 0, 0, frameSize.cx, frameSize.cy, source.get(), 0, 0, SRCCOPY);
    }
    ScopedSelect from(source.get(), picture);
    BitBlt(target.get(), offset.x, offset.y, pictureSize.cx, pictureSize.cy, source.get(), 0, 0, SRCCOPY);
  }
  return copy;
}

// The tab's text and a width that holds it and the picture; the height stays.
void FitTabText(HWND tab, HINSTANCE pack, int imageWidth) {
  char text[TP_TAB_TEXT_CAPACITY] = {};
  if (!LoadStringA(pack, TPS_TAB_TEXT, text, sizeof text) || !text[0]) lstrcpyA(text, " ");
  SetWindowTextA(tab, text);
  RECT measured{0, 0, 1, 1};
  {
    ScopedWindowDC dc(tab);
    if (dc.get()) {
      ScopedSelect font(dc.get(), shellFonts.smallFont);
      DrawTextA(dc.get(), text, -1, &measured, DT_CALCRECT);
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
  SetWindowTextA(tab, " ");
  ScopedGdiObject<HBITMAP> picture(
      LoadBitmapA(pack, MAKEINTRESOURCEA(ThemeTabBitmapId(UTILDISPLAYCLASS()))));
  // A pack without the picture keeps the plain tab; only a failed copy is a lack of memory.
  if (!picture.get()) return 0;
  HBITMAP frameUp = bookRequests.themeTabFrame ? bookRequests.themeTabFrame(0) : nullptr;
  HBITMAP frameDown = bookRequests.themeTabFrame ? bookRequests.themeTabFrame(1) : nullptr;
  HBITMAP up = FramedPicture(frameUp, picture.get(), kUpOffset);
  HBITMAP down = FramedPicture(frameDown, picture.get(), kDownOffset);
  if (!up || !down || !bookRequests.setButtonImages || !bookRequests.setButtonImages(kThemeTabId, up, down)) {
    if (up) DeleteObject(up);
    if (down) DeleteObject(down);
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    return 0;
  }
  FitTabText(tab, pack, BitmapSize(frameUp).cx);
  return 1;
}
