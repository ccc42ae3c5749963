/*
 * Runs a child window that covers the main window's client area, plays the loaded animation and
 * then closes. Creation centres the animation, showing the box disables the book behind it, and
 * the first paint runs the fade, the curtain and the playback. MWM_ANIMDONE destroys the box, and
 * WM_DESTROY gives the book back however the box was closed. The handlers share startupAnimation,
 * which holds the box handle, the first-paint and abort flags and whether the book is disabled.
 */
#include "animation/animation_box.h"

#include <array>

#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "animation/sprite_motion.h"
#include "animation/startup_animation.h"
#include "base/shell_state.h"
#include "base/window_messages.h"
#include "winbase/gdi_scoped.h"
#include "winbase/part_links.h"
#include "winbase/shell_windows.h"
#include "winbase/shared_cursor.h"

namespace {

// The menu bar, the current view and the book buttons follow the box: disabled while it
// shows, enabled when it hides. Menu items are disabled without greying.
void FollowBox(int enable) {
  HMENU menu = GetMenu(shellWindows.mainWindow);
  if (menu) {
    const int items = GetMenuItemCount(menu);
    for (int position = 0; position < items; ++position) {
      EnableMenuItem(menu, position, MF_BYPOSITION | (enable ? MF_ENABLED : MF_DISABLED));
    }
    // Changing items of a menu bar does not repaint it, so this call is needed.
    DrawMenuBar(shellWindows.mainWindow);
  }
  if (bookRequests.enableModeView) bookRequests.enableModeView(shell.currentMode, enable);
  if (bookRequests.enableBookButtons) bookRequests.enableBookButtons(enable);
  if (bookRequests.setBookRedraw) bookRequests.setBookRedraw(enable);
  // Lets RestoreBook tell whether the book still has to be enabled, so hiding and then destroying
  // the box does not enable it twice.
  startupAnimation.bookDisabled = !enable;
}

// Whatever closed the box, the book is usable again and drawn anew.
void RestoreBook() {
  if (startupAnimation.bookDisabled) FollowBox(1);
  if (shellWindows.mainWindow) {
    RedrawWindow(shellWindows.mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

LRESULT OnCreate(const CREATESTRUCTA* create) {
  startupAnimation.firstPaint = 1;
  if (const AnimationHeader* header = LoadedAnimationHeader()) {
    // A 320-wide animation in a 640-wide box starts at x = 160; one larger than the box gets a
    // negative origin.
    SetLoadedAnimationOrigin((create->cx - header->width) / 2, (create->cy - header->height) / 2);
  }
  return 0;
}

void OnPaint(HWND box) {
  PAINTSTRUCT paint;
  // Later paints only clear the update region, without which Windows would keep sending WM_PAINT;
  // the show is not started again.
  if (!startupAnimation.firstPaint) {
    BeginPaint(box, &paint);
    EndPaint(box, &paint);
    return;
  }
  startupAnimation.firstPaint = 0;
  if (startupAnimation.boxAbort) {
    // The user went elsewhere before the box was seen: no show, the box just closes.
    startupAnimation.boxAbort = 0;
    // This path skips BeginPaint, so the region has to be validated by hand.
    ValidateRect(box, nullptr);
    FreeLoadedAnimation();
    // Posted, not sent, so the box is destroyed only after this paint handler has returned.
    PostMessageA(box, MWM_ANIMDONE, 0, 0);
    return;
  }
  // The paint is finished before the show starts, as the fade and the curtain draw through window
  // DCs of their own, not the one clipped to the update region.
  BeginPaint(box, &paint);
  EndPaint(box, &paint);
  const AnimationHeader* header = LoadedAnimationHeader();
  FadeToBlack(box);
  if (header && !(header->flags & ANF_NOCURTAIN)) OpenCurtain(box, header->width, header->height);
  PlayAnimation(box);
}

LRESULT OnAnimationDone(HWND box) {
  startupAnimation.animationActive = 0;
  // WM_DESTROY is handled inside this call, so the book is already restored when it returns.
  DestroyWindow(box);
  return 1;
}

void OnDestroy(HWND box) {
  // The comparison keeps a box being destroyed from clearing the handle of another one.
  if (startupAnimation.animationBox == box) startupAnimation.animationBox = nullptr;
  RestoreBook();
}

}  // namespace

int FadeToBlack(HWND window) {
  ScopedWindowDC dc(window);
  if (!dc.get()) return 0;
  RECT client{};
  GetClientRect(window, &client);
  // In a monochrome pattern brush, 1 bits take the background colour and 0 bits the text colour,
  // here white and black.
  SetBkColor(dc.get(), RGB(255, 255, 255));
  SetTextColor(dc.get(), RGB(0, 0, 0));
  for (int pass = 7; pass >= 1; --pass) {
    // A monochrome bitmap's rows are padded to 16 bits.
    std::array<uint16_t, 8> rows{};
    for (int row = 0; row < 8; ++row) rows[row] = kDissolvePatterns[pass - 1][row];
    ScopedGdiObject<HBITMAP> pattern(CreateBitmap(8, 8, 1, 1, rows.data()));
    ScopedGdiObject<HBRUSH> brush(pattern.get() ? CreatePatternBrush(pattern.get()) : nullptr);
    if (!brush.get()) return 0;
    // Declared after the brush and the pattern, so it goes out of scope before them.
    ScopedSelect selected(dc.get(), brush.get());
    PatBlt(dc.get(), 0, 0, client.right, client.bottom, PATCOPY);
  }
  // Ends fully black whatever the last pattern left.
  PatBlt(dc.get(), 0, 0, client.right, client.bottom, BLACKNESS);
  return 1;
}

void OpenCurtain(HWND window, int width, int height) {
  ScopedWindowDC dc(window);
  if (!dc.get()) return;
  RECT client{};
  GetClientRect(window, &client);
  const int x0 = (client.right - width) / 2;
  const int y0 = (client.bottom - height) / 2;
  const int half = width / 2;
  // Opens from the middle outwards: with width 320, the first pass whitens columns 159 and 160 of
  // the picture, the last one 0 and 319.
  for (int k = 0; k < half; ++k) {
    PatBlt(dc.get(), x0 + half - 1 - k, y0, 1, height, WHITENESS);
    PatBlt(dc.get(), x0 + half + k, y0, 1, height, WHITENESS);
  }
}

LRESULT CALLBACK ANIBOXWNDPROC(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<const CREATESTRUCTA*>(lParam));
    case WM_PAINT: OnPaint(box); return 0;
    case WM_SHOWWINDOW: FollowBox(wParam ? 0 : 1); break;
    case WM_CHAR:
      // Escape stops playback only while the box is the one playing; other characters are
      // swallowed.
      if (wParam == 27 && AnimationPlaying(ANIMATION_PLAY_BOX)) StopAnimation();
      return 0;
    case MWM_ANIMDONE: return OnAnimationDone(box);
    case WM_DESTROY: OnDestroy(box); break;
    default: break;
  }
  return DefWindowProcA(box, message, wParam, lParam);
}

HWND CreateAnimationBox(HWND mainWindow) {
  WNDCLASSA boxClass{};
  boxClass.lpfnWndProc = ANIBOXWNDPROC;
  boxClass.hInstance = ProgramInstance();
  boxClass.hCursor = SharedArrowCursor();
  boxClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  boxClass.lpszClassName = kAnimationBoxClass;
  // Registered each time; the class may be there from the box before.
  RegisterClassA(&boxClass);
  RECT client{};
  GetClientRect(mainWindow, &client);
  HWND box = CreateWindowA(kAnimationBoxClass, "", WS_CHILD | WS_VISIBLE, 0, 0, client.right, client.bottom,
                           mainWindow, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kAnimationBoxId)),
                           ProgramInstance(), nullptr);
  startupAnimation.animationBox = box;
  // Without the focus the box would not receive the Escape key.
  if (box) SetFocus(box);
  return box;
}

void DestroyAnimationBox() {
  // The IsWindow test covers a handle whose window has already gone.
  if (startupAnimation.animationBox && IsWindow(startupAnimation.animationBox)) {
    DestroyWindow(startupAnimation.animationBox);
  }
  startupAnimation.animationBox = nullptr;
}
