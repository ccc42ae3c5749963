/*
 * Creates, places, paints and destroys the owner-drawn tabs and arrows of the book. Building
 * stores each window, its two images and the image size in bookState.buttons, and placing and
 * painting work from those entries. The two theme frames belong to bookState rather than to a
 * button, although a button may show them, so code that frees images must test for them first. All
 * buttons share one subclass procedure, which forwards to the original procedure saved when the
 * first button was made.
 */
#include "book/book_buttons.h"

#include <algorithm>
#include <array>

#include "book/book.h"
#include "book/button_images.h"
#include "views/book_shell.h"
#include "book/book_state.h"
#include "winbase/dialog_units.h"
#include "winbase/frameless_window.h"
#include "winbase/gdi_scoped.h"
#include "winbase/screen_bitmap.h"
#include "base/pending_message.h"
#include "winbase/shell_fonts.h"
#include "winbase/shell_windows.h"
#include "vexlo/display_class_cache.h"
#include "resources/caldesk_ids.h"

namespace {

constexpr int kTabTextCapacity = 32;
constexpr int kSmallBitmapBase = 1000, kLargeBitmapBase = 1100;
constexpr char kAtSign[] = "@";

// The shared text buffer of the button drawing.
std::array<char, 512> drawText{};

HFONT SmallFont() {
  return shellFonts.smallFont ? shellFonts.smallFont : static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
}

// DT_CALCRECT draws nothing and only resizes the rectangle, so its starting size of one pixel does
// not limit the result. The font is the one the captions are painted with, which keeps button
// sizes in step with the drawn text.
SIZE MeasureText(HDC dc, const char* text) {
  ScopedSelect font(dc, SmallFont());
  RECT r{0, 0, 1, 1};
  DrawTextA(dc, text, -1, &r, DT_CALCRECT);
  return {r.right - r.left, r.bottom - r.top};
}

void DeleteBitmap(HBITMAP& bitmap) {
  if (bitmap) DeleteObject(bitmap);
  bitmap = nullptr;
}

// Tells borrowed images from owned ones: a theme frame held by a button must not be deleted
// through that button.
bool IsThemeFrame(HBITMAP bitmap) {
  return bitmap && (bitmap == bookState.themeFrameUp || bitmap == bookState.themeFrameDown);
}

// The window is made without WS_VISIBLE at the parent's origin, so it stays hidden until the
// buttons are placed or shown. For a child window the menu parameter carries the control id.
HWND CreateButton(HWND mainWindow, HINSTANCE instance, int id, const char* text, SIZE size) {
  HWND button = CreateWindowA("BUTTON", text, WS_CHILD | BS_OWNERDRAW, 0, 0, size.cx, size.cy, mainWindow,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!button) return nullptr;
  const auto previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BTNSUBCLASSPROC)));
  // Every button is of the same class, so the procedure replaced on the first one serves for all.
  if (!bookState.buttonClassProc) bookState.buttonClassProc = previous;
  return button;
}

int BitmapBase() {
  switch (ProgramDisplayClass()) {
    case 1: return kSmallBitmapBase;
    case 2:
    case 3: return kLargeBitmapBase;
    default: return 0;
  }
}

// Each handle goes into bookState as soon as it exists. A false return can therefore leave some
// buttons finished, and BuildBookButtons must clear them away.
bool BuildButtons(HWND mainWindow, HINSTANCE instance) {
  const int base = BitmapBase();
  ScopedWindowDC windowDC(mainWindow);
  HDC screen = windowDC.get();
  // A display class without a picture set has base 0 and ends the build here.
  if (!base || !screen) return false;
  ScopedMemoryDC memory(screen);
  if (!memory.get()) return false;
  const ButtonCanvas canvas{screen, PlainBitmapBits(screen), memory.get()};

  // The icon size is the base picture's.
  const BitmapResource basePicture = FindBitmapResource(instance, base);
  if (!basePicture.info) return false;
  bookState.iconSize = basePicture.size;
  const int w = bookState.iconSize.cx, h = bookState.iconSize.cy;
  if (!MakeButtonFrames(canvas, bookState.iconSize, &bookState.themeFrameUp, &bookState.themeFrameDown)) {
    return false;
  }

  BookButton& theme = bookState.buttons[0];
  theme.up = bookState.themeFrameUp;
  theme.down = bookState.themeFrameDown;
  // Painting uses this stored size as the size to copy. It is the icon plus 8 pixels each way, so
  // a 32 by 32 icon gives 40 by 40.
  theme.image = {w + 8, h + 8};
  // The Theme tab has no caption, so the size of "@" stands in for one.
  const SIZE at = MeasureText(screen, kAtSign);
  // ComputeMainWindowSize reads this height, so the buttons have to be built before the window
  // size is computed.
  bookState.tabRowHeight = TabRowHeight(at.cy, theme.image.cy);
  const ButtonSize themeSize = ThemeTabSize(at.cx, at.cy, theme.image.cx, theme.image.cy);
  theme.window = CreateButton(mainWindow, instance, 0, "", {themeSize.width, themeSize.height});
  if (!theme.window) return false;

  for (int id = 1; id <= 4; ++id) {
    BookButton& tab = bookState.buttons[id];
    // Button id, bitmap number and caption string run in parallel: with base 1100, tab 3 takes
    // bitmap 1103 and string IDS_TAB_TEXT_FIRST + 3. Renumbering one of them means renumbering the
    // others.
    const BitmapResource picture = FindBitmapResource(instance, base + id);
    if (!MakePictureImages(canvas, picture, &tab.up, &tab.down)) return false;
    tab.image = {picture.size.cx + 8, picture.size.cy + 8};
    char text[kTabTextCapacity] = {};
    LoadStringA(instance, IDS_TAB_TEXT_FIRST + id, text, kTabTextCapacity);
    const SIZE textSize = MeasureText(screen, text);
    const ButtonSize size = ModeTabSize(textSize.cx, textSize.cy, tab.image.cx, tab.image.cy);
    tab.window = CreateButton(mainWindow, instance, id, text, {size.width, size.height});
    if (!tab.window) return false;
  }

  for (int id : {BOOK_BUTTON_LEFT, BOOK_BUTTON_RIGHT}) {
    BookButton& arrow = bookState.buttons[id];
    if (!MakeArrowImages(canvas, bookState.iconSize, id == BOOK_BUTTON_RIGHT, &arrow.up, &arrow.down)) return false;
    arrow.image = {w + 8, h + 8};
    const ButtonSize size = ArrowButtonSize(arrow.image.cx, arrow.image.cy);
    arrow.window = CreateButton(mainWindow, instance, id, "", {size.width, size.height});
    if (!arrow.window) return false;
  }
  return true;
}

// Callers with a signed id cast it first, so a negative id becomes a huge one and fails the same
// single test.
BookButton* ButtonOf(UINT id) {
  return id < static_cast<UINT>(kBookButtonCount) ? &bookState.buttons[id] : nullptr;
}

// A dotted rectangle, every other pixel of its outline in one colour.
void DrawDottedFrame(HDC dc, const RECT& r, COLORREF colour) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The count runs on across all four sides, and each side leaves its last corner to the next, so
  // the pattern does not restart at corners. A 4 by 3 rectangle visits 3 + 2 + 3 + 2 = 10 pixels
  // and sets 5.
  int n = 0;
  auto dot = [&](int x, int y) {
    if (n++ % 2 == 0) SetPixelV(dc, x, y, colour);
  };
  for (int x = r.left; x < r.right - 1; ++x) dot(x, r.top);
  for (int y = r.top; y < r.bottom - 1; ++y) dot(r.right - 1, y);
  for (int x = r.right - 1; x > r.left; --x) dot(x, r.bottom - 1);
  for (int y = r.bottom - 1; y > r.top; --y) dot(r.left, y);
}

COLORREF CaptionColour() {
  const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
  return CaptionTextIsWhite(GetRValue(workspace), GetGValue(workspace), GetBValue(workspace)) ? RGB(255, 255, 255)
                                                                                              : RGB(0, 0, 0);
}

// The focus mark in the caption's colour, or taken away again in the workspace colour
// under it. DrawFocusRect inverts the pixels instead, which on the default grey
// workspace gives a grey one step darker: no mark at all.
void DrawFocusMark(HDC dc, const DRAWITEMSTRUCT* item, const BookButton& button, bool hasText, bool shown) {
  // Without a caption the mark surrounds the whole item.
  const int itemWidth = item->rcItem.right - item->rcItem.left;
  RECT mark = item->rcItem;
  if (hasText) {
    // Measured relative to the item, with the same offset of 3 below the image that DrawBookButton
    // uses for the caption; the two must change together. The text is what DrawBookButton has just
    // put into drawText.
    RECT text{0, button.image.cy + 3, itemWidth, item->rcItem.bottom};
    {
      ScopedSelect font(dc, SmallFont());
      DrawTextA(dc, drawText.data(), -1, &text, DT_CALCRECT);
    }
    const int textWidth = text.right - text.left;
    // The mark reaches 2 pixels past the centred text on both sides: for an item 60 wide at 0 and
    // a text 30 wide it runs from 13 to 47.
    mark.left = item->rcItem.left + (itemWidth - textWidth) / 2 - 2;
    mark.top = item->rcItem.top + text.top - 1;
    mark.right = mark.left + textWidth + 4;
    mark.bottom = item->rcItem.top + text.bottom + 1;
  }
  // Removing the mark works because the same rectangle gives the same dots, which are then set in
  // the background colour.
  DrawDottedFrame(dc, mark, GetNearestColor(dc, shown ? CaptionColour() : GetSysColor(COLOR_APPWORKSPACE)));
}

// The caption area shows the main window's background.
LRESULT OnEraseBackground(HWND button, HDC dc) {
  RECT client;
  GetClientRect(button, &client);
  FillAlignedWorkspace(button, dc, client);
  return 1;
}

// The buttons have no frame (see HasNoFrame).
LRESULT OnNcPaint(HWND button, WPARAM wParam, LPARAM lParam) {
  if (HasNoFrame(button)) return 0;
  return CallWindowProcA(bookState.buttonClassProc, button, WM_NCPAINT, wParam, lParam);
}

// Tab moves on in the main window's order.
LRESULT OnTab(HWND button, LPARAM lParam) {
  SendMessageA(GetParent(button), WM_CHAR, '\t', lParam);
  return 0;
}

}  // namespace

LRESULT CALLBACK BTNSUBCLASSPROC(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return OnEraseBackground(button, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT:
      if (bookState.buttonClassProc) return OnNcPaint(button, wParam, lParam);
      break;
    case WM_CHAR:
      if (wParam == '\t') return OnTab(button, lParam);
      break;
    default: break;
  }
  // With no saved procedure there is nothing to forward to, so the default window procedure
  // answers.
  if (!bookState.buttonClassProc) return DefWindowProcA(button, message, wParam, lParam);
  return CallWindowProcA(bookState.buttonClassProc, button, message, wParam, lParam);
}

int BuildBookButtons(HWND mainWindow, HINSTANCE instance) {
  if (BuildButtons(mainWindow, instance)) return 1;
  // The build is all or nothing: buttons already made are removed before the message is reported.
  DestroyBookButtons();
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  ReportPendingMessage();
  return 0;
}

// The image width of the first mode tab is the measure for the layout. Without that image nothing
// is moved and 0 is returned, on which BuildBook shows the buttons where they are. bookGeometry
// must be set before this call.
int PlaceBookButtons(HWND mainWindow, bool show) {
  const int tabWidth = bookState.buttons[1].down ? bookState.buttons[1].image.cx : 0;
  if (!tabWidth) return 0;
  RECT client;
  GetClientRect(mainWindow, &client);
  std::array<int, kBookButtonCount> widths{};
  for (int i = 0; i < kBookButtonCount; ++i) {
    // A button without a window enters the layout with width 0.
    RECT r{};
    if (bookState.buttons[i].window) GetWindowRect(bookState.buttons[i].window, &r);
    widths[i] = r.right - r.left;
  }
  const auto at = LayoutBookButtons(bookGeometry, tabWidth, client.right - client.left, widths);
  for (int i = 0; i < kBookButtonCount; ++i) {
    if (!bookState.buttons[i].window) continue;
    // The zero size is ignored because of SWP_NOSIZE. With show false the visibility stays as it
    // was.
    SetWindowPos(bookState.buttons[i].window, nullptr, at[i].left, at[i].top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | (show ? SWP_SHOWWINDOW : 0));
  }
  return 1;
}

void DestroyBookButtons() {
  for (BookButton& button : bookState.buttons) {
    if (button.window) {
      if (bookState.buttonClassProc) {
        // Restoring the procedure first means that the messages sent during destruction no longer
        // pass through the subclass.
        SetWindowLongPtrA(button.window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(bookState.buttonClassProc));
      }
      DestroyWindow(button.window);
    }
    if (!IsThemeFrame(button.up)) DeleteBitmap(button.up);
    if (!IsThemeFrame(button.down)) DeleteBitmap(button.down);
    button = BookButton{};
  }
  // The frames go last because IsThemeFrame compares against these handles while the buttons are
  // being cleared; freed earlier, they would no longer be recognised.
  DeleteBitmap(bookState.themeFrameUp);
  DeleteBitmap(bookState.themeFrameDown);
  bookState.buttonClassProc = nullptr;
}

// On success the button takes over both bitmaps and frees the ones they replace, except theme
// frames and a handle passed in again. On a 0 return nothing has changed and the bitmaps remain
// the caller's.
int SetBookButtonImages(int id, HBITMAP up, HBITMAP down) {
  BookButton* button = ButtonOf(static_cast<UINT>(id));
  if (!button || !up || !down) return 0;
  if (button->up != up && !IsThemeFrame(button->up)) DeleteObject(button->up);
  if (button->down != down && !IsThemeFrame(button->down)) DeleteObject(button->down);
  button->up = up;
  button->down = down;
  button->image = BitmapSize(up);
  if (button->window) InvalidateRect(button->window, nullptr, TRUE);
  return 1;
}

// The handle is lent: bookState keeps ownership, and the frame lives until DestroyBookButtons.
HBITMAP ThemeTabFrame(int pressed) { return pressed ? bookState.themeFrameDown : bookState.themeFrameUp; }

void DrawBookButton(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  const BookButton* button = ButtonOf(item->CtlID);
  if (!button) return;
  HBITMAP image = (item->itemState & ODS_SELECTED) ? button->down : button->up;
  if (!image) return;
  HDC dc = item->hDC;
  drawText[0] = '\0';
  GetWindowTextA(item->hwndItem, drawText.data(), static_cast<int>(drawText.size()));
  const bool hasText = drawText[0] != '\0';

  // A pure focus change skips the image and caption and touches only the mark.
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    const int itemWidth = item->rcItem.right - item->rcItem.left;
    {
      HDC memory = shellWindows.memoryDC;
      ScopedMemoryDC ownMemory(memory ? nullptr : dc);
      // The shared memory DC is preferred; the local one is used only when there is none.
      if (!memory) memory = ownMemory.get();
      if (memory) {
        ScopedSelect selected(memory, image);
        BitBlt(dc, item->rcItem.left + (itemWidth - button->image.cx) / 2, item->rcItem.top + 2,
               button->image.cx, button->image.cy, memory, 0, 0, SRCCOPY);
      }
    }
    if (hasText) {
      ScopedSelect font(dc, SmallFont());
      const int oldMode = SetBkMode(dc, TRANSPARENT);
      const COLORREF oldColor = SetTextColor(dc, CaptionColour());
      RECT text = item->rcItem;
      // The image starts 2 pixels down, so an offset of 3 leaves one free row: an image 40 high
      // fills rows 2 to 41 and the caption starts at 43.
      text.top += button->image.cy + 3;
      DrawTextA(dc, drawText.data(), -1, &text, DT_CENTER);
      SetTextColor(dc, oldColor);
      SetBkMode(dc, oldMode);
    }
    if ((item->itemAction & ODA_DRAWENTIRE) && (item->itemState & ODS_FOCUS)) {
      DrawFocusMark(dc, item, *button, hasText, true);
    }
  }
  // ODA_FOCUS arrives for gaining and for losing the focus; the state bit decides between drawing
  // the mark and removing it.
  if (item->itemAction & ODA_FOCUS) DrawFocusMark(dc, item, *button, hasText, (item->itemState & ODS_FOCUS) != 0);
}

// Repaints the outermost pixels of the stored bitmaps in the current window frame colour, then
// invalidates the buttons so that they copy the changed images.
void RedrawButtonFrames() {
  ScopedWindowDC screen(nullptr);
  ScopedMemoryDC memory(screen.get());
  ScopedGdiObject<HBRUSH> outline(CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME)));
  if (!memory.get() || !outline.get()) return;
  auto frame = [&](HBITMAP image) {
    if (!image) return;
    const SIZE size = BitmapSize(image);
    ScopedSelect selected(memory.get(), image);
    const RECT all{0, 0, size.cx, size.cy};
    FrameRect(memory.get(), &all, outline.get());
  };
  for (const BookButton& button : bookState.buttons) {
    frame(button.up);
    frame(button.down);
    if (button.window) InvalidateRect(button.window, nullptr, TRUE);
  }
  // Theme frames that the Theme tab is not showing were missed by the loop, yet ThemeTabFrame can
  // still hand them out, so they are outlined here.
  if (!IsThemeFrame(bookState.buttons[0].up)) frame(bookState.themeFrameUp);
  if (!IsThemeFrame(bookState.buttons[0].down)) frame(bookState.themeFrameDown);
}
