/*
 * Checks the shortcut that answers WM_NCCALCSIZE for windows without a frame. Windows of two
 * classes, which differ only in their redraw flags, are created with various styles, and
 * HasTrivialClientArea must tell which of them qualify. For those, DefWindowProcA is asked
 * directly to confirm the answer the shortcut relies on, and the window is then resized through
 * AnsweringProc to see that its client area fills it.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "winbase/frameless_window.h"

namespace {

// Every message goes through the function under test, so the shortcut is already in use while a
// window is being created.
LRESULT CALLBACK AnsweringProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return FramelessDefWindowProc(window, message, wParam, lParam);
}

struct TestClass {
  const char* name;
  UINT style;
};
constexpr TestClass kPlainClass{"FramelessPlain", 0};
// For these flags DefWindowProc returns a nonzero redraw request when the size changes. A plain 0
// would lose it, so this class must not qualify.
constexpr TestClass kRedrawClass{"FramelessRedraw", CS_HREDRAW | CS_VREDRAW};

class FramelessWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    parent_ = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, parent_);
    for (const TestClass& c : {kPlainClass, kRedrawClass}) {
      WNDCLASSA windowClass{};
      windowClass.style = c.style;
      windowClass.lpfnWndProc = AnsweringProc;
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.lpszClassName = c.name;
      RegisterClassA(&windowClass);
    }
  }
  void TearDown() override {
    // The parent goes first because it takes any child still alive with it, and a class cannot be
    // unregistered while one of its windows exists.
    DestroyWindow(parent_);
    for (const TestClass& c : {kPlainClass, kRedrawClass}) UnregisterClassA(c.name, GetModuleHandleA(nullptr));
  }
  HWND Make(const char* className, DWORD style, DWORD exStyle) {
    // A child window cannot be created without a parent, while the popup case gets none.
    return CreateWindowExA(exStyle, className, "", style, 10, 20, 120, 80, style & WS_CHILD ? parent_ : nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  }
  HWND parent_ = nullptr;
};

// The answer is DefWindowProc's, for both forms of the message; windows with any frame,
// and those whose class asks for redrawing on resizing, are left to DefWindowProc.
TEST_F(FramelessWindow, CalcSizeIsAnsweredAsDefWindowProcDoesOnlyWithoutFrameOrRedrawFlags) {
  struct Case {
    const char* className;
    DWORD style;
    DWORD exStyle;
    bool trivial;
  };
  // A single frame or scroll bar style, ordinary or extended, is enough to rule a window out. The
  // last case shows that a popup does not qualify either, even without a frame style.
  const Case cases[] = {
      {kPlainClass.name, WS_CHILD, 0, true},
      {kPlainClass.name, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP, 0, true},
      {kRedrawClass.name, WS_CHILD, 0, false},
      {kPlainClass.name, WS_CHILD | WS_BORDER, 0, false},
      {kPlainClass.name, WS_CHILD | WS_DLGFRAME, 0, false},
      {kPlainClass.name, WS_CHILD | WS_THICKFRAME, 0, false},
      {kPlainClass.name, WS_CHILD | WS_VSCROLL, 0, false},
      {kPlainClass.name, WS_CHILD | WS_HSCROLL, 0, false},
      {kPlainClass.name, WS_CHILD, WS_EX_CLIENTEDGE, false},
      {kPlainClass.name, WS_CHILD, WS_EX_STATICEDGE, false},
      {kPlainClass.name, WS_CHILD, WS_EX_DLGMODALFRAME, false},
      {kPlainClass.name, WS_POPUP, 0, false},
  };
  for (const Case& c : cases) {
    HWND window = Make(c.className, c.style, c.exStyle);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(c.trivial, HasTrivialClientArea(window)) << std::hex << c.style << " " << c.exStyle;
    if (c.trivial) {
      // On entry the first rectangle is the proposed window, and on return it is the client area.
      // Left unchanged with a result of 0, it says that the client area covers the whole window.
      NCCALCSIZE_PARAMS byDefault{};
      byDefault.rgrc[0] = {5, 7, 205, 107};
      byDefault.rgrc[1] = byDefault.rgrc[2] = byDefault.rgrc[0];
      const LRESULT expected = DefWindowProcA(window, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&byDefault));
      EXPECT_EQ(0, expected) << std::hex << c.style;
      EXPECT_EQ(5, byDefault.rgrc[0].left);
      EXPECT_EQ(7, byDefault.rgrc[0].top);
      EXPECT_EQ(205, byDefault.rgrc[0].right);
      EXPECT_EQ(107, byDefault.rgrc[0].bottom);
      // With FALSE the message carries one RECT in place of the structure. Its width must stay 205
      // - 5 = 200.
      RECT single{5, 7, 205, 107};
      EXPECT_EQ(0, DefWindowProcA(window, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&single)));
      EXPECT_EQ(200, single.right - single.left);
      // Made, resized and shown with the answer, the window is all client area.
      SetWindowPos(window, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
      RECT client{};
      GetClientRect(window, &client);
      EXPECT_EQ(150, client.right);
      EXPECT_EQ(90, client.bottom);
      EXPECT_TRUE(HasNoFrame(window));
    }
    DestroyWindow(window);
  }
}

}  // namespace
