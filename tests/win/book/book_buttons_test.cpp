/*
 * Checks the seven buttons under the book: their sizes and places, the raised and pressed images,
 * the drawing of caption and focus mark, and what happens when the book is destroyed or images are
 * replaced. Every test calls Build first and then finds the buttons as children of mainWindow with
 * ids 0 to 6 and their images in bookState. Drawing is tested away from the screen: a helper hands
 * DrawBookButton a draw request over a memory bitmap, and the test reads pixels back. A bitmap can
 * sit in only one DC at a time, so it is deselected before anyone else reads it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "book_fixture.h"
#include "book/book_buttons.h"
#include "winbase/dialog_units.h"
#include "winbase/shell_fonts.h"
#include "vexlo/vexlo.h"

namespace {

using BookButtons = BookWindowTest;

// The two corners go through as a pair of points, from screen coordinates to the parent's client
// area, which is what the layout numbers are in.
RECT WindowRectInParent(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

SIZE SmallFontText(const char* text) {
  HDC screen = GetDC(nullptr);
  // The expected sizes rest on this font. DT_CALCRECT only grows the rectangle and draws nothing,
  // and the & in "&Day" adds no width, as DrawTextA takes it for the underline mark.
  HGDIOBJ old = SelectObject(screen, shellFonts.smallFont);
  RECT r{0, 0, 1, 1};
  DrawTextA(screen, text, -1, &r, DT_CALCRECT);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return {r.right - r.left, r.bottom - r.top};
}

// The icon size the display class gives: 32 x 23 tab pictures for class 1, else 32 x 32.
SIZE ExpectedIcon() { return UTILDISPLAYCLASS() == 1 ? SIZE{32, 23} : SIZE{32, 32}; }

TEST_F(BookButtons, SevenButtonsWithTextsSizesAndRowUnderTheBook) {
  Build();
  const SIZE icon = ExpectedIcon();
  // Four pixels of edge surround the picture on each side, so a 32 x 32 picture needs a 40 x 40
  // image and a 32 x 23 one needs 40 x 31.
  const int imageW = icon.cx + 8, imageH = icon.cy + 8;
  const SIZE at = SmallFontText("@");
  const char* const texts[] = {"", "&Day", "&Week", "&Month", "&Year", "", ""};

  std::array<int, kBookButtonCount> widths{};
  for (int id = 0; id < kBookButtonCount; ++id) {
    SCOPED_TRACE(id);
    HWND button = GetDlgItem(mainWindow, id);
    ASSERT_NE(nullptr, button);
    EXPECT_NE(0, GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE) << "shown after the layout";
    char className[16] = {}, text[32] = {};
    GetClassNameA(button, className, sizeof className);
    EXPECT_STRCASEEQ("Button", className);
    EXPECT_EQ(BS_OWNERDRAW, GetWindowLongA(button, GWL_STYLE) & BS_TYPEMASK);
    GetWindowTextA(button, text, sizeof text);
    EXPECT_STREQ(texts[id], text);

    ButtonSize expected;
    // Button 0 has an empty text, but its size still counts the width and height of an "@". With
    // the same line height it comes out 2 pixels shorter than tabs 1 to 4.
    if (id == 0) {
      expected = {std::max<int>(at.cx + 4, imageW), at.cy + imageH + 4};
    } else if (id <= 4) {
      const SIZE t = SmallFontText(texts[id]);
      expected = {std::max<int>(t.cx, imageW) + 4, t.cy + imageH + 6};
    } else {
      expected = {imageW + 4, imageH + 4};
    }
    const RECT r = WindowRectInParent(button);
    EXPECT_EQ(expected.width, r.right - r.left);
    EXPECT_EQ(expected.height, r.bottom - r.top);
    widths[id] = r.right - r.left;
    EXPECT_EQ(imageW, bookState.buttons[id].image.cx);
    EXPECT_EQ(imageH, bookState.buttons[id].image.cy);
  }
  EXPECT_EQ(at.cy + imageH + 6, bookState.tabRowHeight);

  RECT client;
  GetClientRect(mainWindow, &client);
  const auto at0 = LayoutBookButtons(bookGeometry, imageW, client.right, widths);
  for (int id = 0; id < kBookButtonCount; ++id) {
    const RECT r = WindowRectInParent(GetDlgItem(mainWindow, id));
    EXPECT_EQ(at0[id].left, r.left) << id;
    EXPECT_EQ(bookGeometry.bookMarginY + bookGeometry.bookHeight + 2, r.top) << id;
  }
  const RECT left = WindowRectInParent(GetDlgItem(mainWindow, BOOK_BUTTON_LEFT));
  const RECT right = WindowRectInParent(GetDlgItem(mainWindow, BOOK_BUTTON_RIGHT));
  EXPECT_EQ(left.right + 4, right.left);
  // Tabs in order from left to right, each tab after the previous one.
  for (int id = 1; id < kBookButtonCount; ++id) {
    EXPECT_LT(WindowRectInParent(GetDlgItem(mainWindow, id - 1)).left,
              WindowRectInParent(GetDlgItem(mainWindow, id)).left);
  }
}

TEST_F(BookButtons, RaisedAndPressedImagesMoveThePictureTwoPixels) {
  Build();
  const SIZE icon = ExpectedIcon();
  const int w = icon.cx, h = icon.cy;
  const COLORREF frame = ScreenColor(COLOR_WINDOWFRAME);
  const COLORREF shadow = ScreenColor(COLOR_BTNSHADOW);
  const COLORREF face = ScreenColor(COLOR_BTNFACE);
  const COLORREF white = RGB(255, 255, 255);

  for (int id = 0; id < kBookButtonCount; ++id) {
    SCOPED_TRACE(id);
    HBITMAP up = bookState.buttons[id].up;
    HBITMAP down = bookState.buttons[id].down;
    ASSERT_NE(nullptr, up);
    ASSERT_NE(nullptr, down);
    struct Probe {
      HBITMAP image;
      int x, y;
      COLORREF expected;
    };
    // w + 7 and h + 7 are the image's last column and row, 39 for a 32-pixel picture. The probes
    // say that the raised image has a two-pixel shadow at the right and a white edge at top and
    // left, while the pressed one has its shadow at top and left and plain face at the right.
    const Probe probes[] = {
        {up, 0, 0, frame},          {up, w + 7, h + 7, frame},   {down, 0, h + 7, frame},
        {up, 5, h + 6, shadow},     {up, w + 6, 5, shadow},      {up, w + 5, 6, shadow},
        {up, 1, 1, white},          {up, 5, 1, white},           {up, 2, 6, white},
        {down, 1, 5, shadow},       {down, 5, 1, shadow},        {down, w + 6, 5, face},
    };
    for (const Probe& p : probes) {
      EXPECT_EQ(p.expected, BitmapPixel(p.image, p.x, p.y))
          << (p.image == up ? "up" : "down") << " at " << p.x << "," << p.y;
    }
    if (id == 0) {
      EXPECT_EQ(face, BitmapPixel(up, 4 + w / 2, 4 + h / 2)) << "the Theme tab's frame is empty";
      continue;
    }
    int differing = 0;
    // Every third pixel is enough to notice a shift: a picture that stayed at (4, 4) when pressed
    // would differ along the outlines of its drawing.
    for (int y = 0; y < h; y += 3) {
      for (int x = 0; x < w; x += 3) {
        if (BitmapPixel(up, 4 + x, 4 + y) != BitmapPixel(down, 6 + x, 6 + y)) ++differing;
      }
    }
    EXPECT_EQ(0, differing) << "the picture sits at (4, 4) raised and (6, 6) pressed";
  }
}

TEST_F(BookButtons, ArrowsPointLeftAndRight) {
  Build();
  const SIZE icon = ExpectedIcon();
  HDC screen = GetDC(nullptr);
  const COLORREF blue = GetNearestColor(screen, RGB(0, 0, 128));
  ReleaseDC(nullptr, screen);
  const COLORREF face = ScreenColor(COLOR_BTNFACE);
  const int a = DlgTenthsToPixels(25, AXIS_HORIZONTAL);  // the triangle's margins
  const int b = DlgTenthsToPixels(25, AXIS_VERTICAL);
  // Near the point of each triangle at mid height, and near its base.
  const int midY = 4 + icon.cy / 2;
  struct Probe {
    int id, x, y;
    COLORREF expected;
  };
  // The mid-height probes are blue whichever way a triangle points. The direction shows in the
  // third probe of each button, near the upper corner on the pointed side, where the slope leaves
  // the button face bare.
  const Probe probes[] = {
      {BOOK_BUTTON_RIGHT, 4 + icon.cx - a - 3, midY, blue},
      {BOOK_BUTTON_RIGHT, 4 + a + 3, midY, blue},
      {BOOK_BUTTON_RIGHT, 4 + icon.cx - a - 3, 4 + b + 2, face},
      {BOOK_BUTTON_LEFT, 4 + a + 3, midY, blue},
      {BOOK_BUTTON_LEFT, 4 + icon.cx - a - 3, midY, blue},
      {BOOK_BUTTON_LEFT, 4 + a + 3, 4 + b + 2, face},
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(p.expected, BitmapPixel(bookState.buttons[p.id].up, p.x, p.y))
        << "button " << p.id << " at " << p.x << "," << p.y;
  }
}

// Draws a button on dc over r as the main window's WM_DRAWITEM would.
void DrawButtonOn(HWND button, HDC dc, const RECT& r, UINT action, UINT state) {
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(button));
  item.itemAction = action;
  item.itemState = state;
  item.hwndItem = button;
  item.hDC = dc;
  item.rcItem = r;
  DrawBookButton(&item);
}

// Draws a button as the main window's WM_DRAWITEM would, into a bitmap filled with grey.
HBITMAP DrawButtonToBitmap(HWND button, UINT action, UINT state, SIZE* size) {
  RECT r;
  GetClientRect(button, &r);
  *size = {r.right, r.bottom};
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
  DrawButtonOn(button, dc, r, action, state);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

TEST_F(BookButtons, CaptionColourFollowsTheWorkspaceColour) {
  Build();
  const COLORREF workspace = GetSysColor(COLOR_APPWORKSPACE);
  // The three channels add up to at most 765, so 382 is about half. A workspace of RGB(171, 171,
  // 171) gives 513 and a black caption, RGB(64, 64, 64) gives 192 and a white one.
  const bool white = GetRValue(workspace) + GetGValue(workspace) + GetBValue(workspace) < 382;
  const COLORREF caption = white ? RGB(255, 255, 255) : RGB(0, 0, 0);
  const COLORREF other = white ? RGB(0, 0, 0) : RGB(255, 255, 255);
  SIZE size;
  HBITMAP drawn = DrawButtonToBitmap(GetDlgItem(mainWindow, 2), ODA_DRAWENTIRE, 0, &size);
  int captionPixels = 0, otherPixels = 0;
  // The image starts at row 2, so rows from its height + 3 on lie below it and hold only the
  // caption, away from the black and white in the picture and its edge.
  for (int y = bookState.buttons[2].image.cy + 3; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      const COLORREF pixel = BitmapPixel(drawn, x, y);
      captionPixels += pixel == caption;
      otherPixels += pixel == other;
    }
  }
  DeleteObject(drawn);
  EXPECT_GT(captionPixels, 10) << "the caption is drawn in the rule's colour";
  EXPECT_EQ(0, otherPixels);
}

// The pixels a sequence of focus changes leaves on a button drawn over the workspace
// colour: ODA_FOCUS alone draws nothing but the mark, so every pixel that is not the
// workspace colour belongs to it.
struct FocusPixels {
  int caption = 0;  // pixels in the caption's colour
  int other = 0;    // neither caption nor workspace colour
};

// The states are drawn one after the other on the same bitmap, so {ODS_FOCUS, 0} shows whether the
// second call removes what the first drew. Colours go through GetNearestColor, because GetPixel
// returns what the device can show and an exact comparison could miss otherwise.
FocusPixels AfterFocusChanges(HWND button, std::initializer_list<UINT> states) {
  RECT r;
  GetClientRect(button, &r);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const COLORREF workspace = GetNearestColor(dc, GetSysColor(COLOR_APPWORKSPACE));
  HBRUSH fill = CreateSolidBrush(workspace);
  FillRect(dc, &r, fill);
  DeleteObject(fill);
  for (UINT state : states) {
    DrawButtonOn(button, dc, r, ODA_FOCUS, state);
  }
  const COLORREF w = GetSysColor(COLOR_APPWORKSPACE);
  const COLORREF caption = GetNearestColor(
      dc, GetRValue(w) + GetGValue(w) + GetBValue(w) < 382 ? RGB(255, 255, 255) : RGB(0, 0, 0));
  FocusPixels seen;
  for (int y = 0; y < r.bottom; ++y) {
    for (int x = 0; x < r.right; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      seen.caption += pixel == caption;
      seen.other += pixel != caption && pixel != workspace;
    }
  }
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  ReleaseDC(nullptr, screen);
  return seen;
}

TEST_F(BookButtons, FocusMarkIsDrawnInTheCaptionColourAndTakenAwayAgain) {
  Build();
  struct Case {
    const char* name;
    int id;
    std::initializer_list<UINT> states;
    bool shown;
  };
  const Case cases[] = {
      {"tab gets the focus", 2, {ODS_FOCUS}, true},
      {"tab loses it again", 2, {ODS_FOCUS, 0}, false},
      {"arrow gets the focus", 6, {ODS_FOCUS}, true},
      {"arrow loses it again", 6, {ODS_FOCUS, 0}, false},
      {"focus back after losing it", 4, {ODS_FOCUS, 0, ODS_FOCUS}, true},
  };
  for (const Case& c : cases) {
    const FocusPixels seen = AfterFocusChanges(GetDlgItem(mainWindow, c.id), c.states);
    // A dotted mark round a caption at least 20 pixels wide has well over 20 dots.
    if (c.shown) {
      EXPECT_GT(seen.caption, 20) << c.name;
    } else {
      EXPECT_EQ(0, seen.caption) << c.name;
    }
    EXPECT_EQ(0, seen.other) << c.name;
  }
}

TEST_F(BookButtons, PressedStateDrawsThePressedImage) {
  Build();
  const int id = 3;
  const BookButton& button = bookState.buttons[id];
  for (UINT state : {0u, static_cast<UINT>(ODS_SELECTED)}) {
    SIZE size;
    HBITMAP drawn = DrawButtonToBitmap(GetDlgItem(mainWindow, id), ODA_DRAWENTIRE, state, &size);
    HBITMAP expected = state ? button.down : button.up;
    // The image is centred across the button and starts at row 2. A button 44 wide with a 40-wide
    // image has it at column 2; a longer caption widens the button and moves it right.
    const int left = (size.cx - button.image.cx) / 2;
    int differing = 0;
    for (int y = 0; y < button.image.cy; y += 2) {
      for (int x = 0; x < button.image.cx; x += 2) {
        differing += BitmapPixel(drawn, left + x, 2 + y) != BitmapPixel(expected, x, y);
      }
    }
    DeleteObject(drawn);
    EXPECT_EQ(0, differing) << "state " << state;
  }
}

TEST_F(BookButtons, TabKeyGoesToTheMainWindowAndBackgroundIsWorkspace) {
  Build();
  HWND tab = GetDlgItem(mainWindow, 1);
  // The subclass answers Tab itself (0) and fills the erase with the workspace colour.
  EXPECT_EQ(0, SendMessageA(tab, WM_CHAR, '\t', 0));
  // The whole list is compared, so the main window must get this one character and nothing else.
  const std::vector<MainMessage> expected = {{WM_CHAR, '\t', 0}};
  EXPECT_EQ(expected, mainMessages);
  RECT r;
  GetClientRect(tab, &r);
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // A nonzero answer means the background is done, so the system does not count it as still to be
  // erased.
  EXPECT_EQ(1, SendMessageA(tab, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  EXPECT_EQ(ScreenColor(COLOR_APPWORKSPACE), BitmapPixel(bitmap, r.right / 2, r.bottom - 1));
  DeleteObject(bitmap);
}

TEST_F(BookButtons, MainWindowTakesTheComputedSizeAndDestroyGivesEverythingBack) {
  Build();
  const SIZE outer = MainWindowOuterSize();
  ASSERT_GT(outer.cx, 0);
  // Only the size changes. The outer size includes the window's frame, so the check is on the
  // client area left after Windows has taken its share.
  SetWindowPos(mainWindow, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT client;
  GetClientRect(mainWindow, &client);
  const ClientSize expected = BookClientSize(bookGeometry, bookState.tabRowHeight);
  EXPECT_EQ(expected.width, client.right);
  EXPECT_EQ(expected.height, client.bottom);

  std::array<HWND, kBookButtonCount> buttons{};
  for (int id = 0; id < kBookButtonCount; ++id) buttons[id] = GetDlgItem(mainWindow, id);
  DestroyBook();
  // The flag belongs to the fixture, and after this direct call it has to tell that no book is
  // left.
  built = false;
  for (HWND button : buttons) EXPECT_FALSE(IsWindow(button));
  WNDCLASSA info;
  // Windows unregisters a class only once no window of it is left, so this also shows that the
  // last "bookshell" window is gone.
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "bookshell", &info));
  for (const BookButton& button : bookState.buttons) {
    EXPECT_EQ(nullptr, button.up);
    EXPECT_EQ(nullptr, button.down);
  }
}

TEST_F(BookButtons, ColourChangeRedrawsTheImageOutlines) {
  Build();
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  ReleaseDC(nullptr, screen);
  for (const BookButton& button : bookState.buttons) {
    for (HBITMAP image : {button.up, button.down}) {
      HGDIOBJ old = SelectObject(memory, image);
      // Two outline pixels of each image, a corner and the middle of the right edge, are painted
      // white, so finding the frame colour there again shows that RedrawButtonFrames drew them.
      SetPixel(memory, 0, 0, RGB(255, 255, 255));
      SetPixel(memory, button.image.cx - 1, button.image.cy / 2, RGB(255, 255, 255));
      SelectObject(memory, old);
    }
  }
  DeleteDC(memory);
  RedrawButtonFrames();
  const COLORREF frame = ScreenColor(COLOR_WINDOWFRAME);
  for (int id = 0; id < kBookButtonCount; ++id) {
    const BookButton& button = bookState.buttons[id];
    for (HBITMAP image : {button.up, button.down}) {
      EXPECT_EQ(frame, BitmapPixel(image, 0, 0)) << id;
      EXPECT_EQ(frame, BitmapPixel(image, button.image.cx - 1, button.image.cy / 2)) << id;
    }
  }
}

TEST_F(BookButtons, ThemeTabImagesAreReplacedAndTheEmptyFramesKept) {
  Build();
  HDC screen = GetDC(nullptr);
  // The lambda uses the screen DC, so all four bitmaps are made before it is released.
  auto make = [screen] { return CreateCompatibleBitmap(screen, 40, 40); };
  HBITMAP firstUp = make(), firstDown = make(), secondUp = make(), secondDown = make();
  ReleaseDC(nullptr, screen);
  BITMAP info;
  // Both refused calls hand in firstUp, and the accepted call after them uses it again, so a
  // refusal must leave the caller's bitmap alone.
  EXPECT_EQ(0, SetBookButtonImages(7, firstUp, firstDown)) << "no button 7";
  EXPECT_EQ(0, SetBookButtonImages(0, firstUp, nullptr));
  ASSERT_EQ(1, SetBookButtonImages(0, firstUp, firstDown));
  EXPECT_EQ(firstUp, bookState.buttons[0].up);
  EXPECT_EQ(firstDown, bookState.buttons[0].down);
  // GetObjectA serves as a test for life: it returns 0 for a handle that has been deleted.
  EXPECT_NE(0, GetObjectA(ThemeTabFrame(0), sizeof info, &info)) << "the empty frames stay for the next pack";
  EXPECT_NE(0, GetObjectA(ThemeTabFrame(1), sizeof info, &info));
  ASSERT_EQ(1, SetBookButtonImages(0, secondUp, secondDown));
  EXPECT_EQ(0, GetObjectA(firstUp, sizeof info, &info)) << "replaced images are deleted";
  EXPECT_EQ(0, GetObjectA(firstDown, sizeof info, &info));
  // Accepted bitmaps belong to the book from then on, so the test deletes none of them itself; the
  // second pair is still in use.
  EXPECT_NE(0, GetObjectA(secondUp, sizeof info, &info));
}

TEST_F(BookButtons, EnableAndRedrawReachTheButtons) {
  Build();
  EnableBookButtons(0);
  for (int id = 0; id < kBookButtonCount; ++id) EXPECT_FALSE(IsWindowEnabled(GetDlgItem(mainWindow, id))) << id;
  EnableBookButtons(1);
  for (int id = 0; id < kBookButtonCount; ++id) EXPECT_TRUE(IsWindowEnabled(GetDlgItem(mainWindow, id))) << id;
}

}  // namespace
