/*
 * Tests the window services on real windows: placing a window by percentage points, reading the
 * mnemonic of a child's text, finding the direct child that holds the focus, and choosing the
 * owner for a message box. Each test makes its windows through the Window guard, all of one class
 * that TestClass registers, and passes their handles to the library. Guards go out of scope in
 * reverse order, so children are destroyed before the parents they were given.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "vexlo/vexlo.h"

namespace {

// A plain window class for the windows these tests create and destroy.
const char* TestClass() {
  // The initializer of a static local runs once, so the class is registered on the first call and
  // later windows reuse it.
  static const char* name = [] {
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "vexlotestwindow";
    RegisterClassA(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// A window destroyed with the guard.
class Window {
 public:
  // Takes corners and hands CreateWindowExA a width and height; for a child the corners count from
  // the parent's client area. The menu argument carries a child's identifier, and with id 0 a
  // top-level window gets no menu.
  Window(DWORD style, RECT r, HWND parent = nullptr, int id = 0, const char* text = "")
      : hwnd_(CreateWindowExA(0, TestClass(), text, style, r.left, r.top, r.right - r.left,
                              r.bottom - r.top, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                              GetModuleHandleA(nullptr), nullptr)) {}
  // Some tests destroy the window themselves; DestroyWindow then fails on the old handle and the
  // result is ignored.
  ~Window() {
    if (hwnd_) DestroyWindow(hwnd_);
  }
  // Two guards must not own one handle, as each would destroy it.
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  HWND get() const { return hwnd_; }

 private:
  HWND hwnd_;
};

RECT WorkArea() {
  RECT area{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

RECT ScreenRect(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return r;
}

constexpr RECT kReference{100, 80, 400, 280};  // 300 x 200
constexpr int kWidth = 120;
constexpr int kHeight = 80;

// The first pair of percentages picks a point of the window, the second a point of the reference,
// and the first is laid on the second. In the dialog case the centre (60, 40) of the window meets
// (150, 90) of the reference, which puts the corner at (190, 130).
TEST(VexloPlaceWindow, PutsThePercentPointOnTheReferencePoint) {
  Window reference(WS_POPUP | WS_VISIBLE, kReference);
  ASSERT_TRUE(reference.get());
  struct Case {
    const char* what;
    int x, y, refX, refY;
    POINT expected;  // top-left corner on the screen
  };
  const Case cases[] = {
      // dialogs: centre on the centre of the reference's width and 45 % of its height
      {"dialog pattern", 50, 50, 50, 45, {100 + 150 - 60, 80 + 90 - 40}},
      // recurring editor: centred, top edge at 10 % of the reference's height
      {"top edge pattern", 50, 0, 50, 10, {100 + 150 - 60, 80 + 20}},
      {"corner on corner", 0, 0, 0, 0, {100, 80}},
      {"far corner on far corner", 100, 100, 100, 100, {400 - 120, 280 - 80}},
  };
  for (const Case& c : cases) {
    Window window(WS_POPUP, {0, 0, kWidth, kHeight});
    ASSERT_TRUE(UTILPLACEWINDOW(window.get(), c.x, c.y, reference.get(), c.refX, c.refY, 0))
        << c.what;
    const RECT placed = ScreenRect(window.get());
    EXPECT_EQ(c.expected.x, placed.left) << c.what;
    EXPECT_EQ(c.expected.y, placed.top) << c.what;
    EXPECT_EQ(kWidth, placed.right - placed.left) << c.what;
    EXPECT_EQ(kHeight, placed.bottom - placed.top) << c.what;
  }
}

TEST(VexloPlaceWindow, WithoutReferenceUsesTheWorkArea) {
  const RECT area = WorkArea();
  Window window(WS_POPUP, {0, 0, kWidth, kHeight});
  ASSERT_TRUE(UTILPLACEWINDOW(window.get(), 50, 50, nullptr, 50, 45, 0));
  const RECT placed = ScreenRect(window.get());
  EXPECT_EQ(area.left + MulDiv(area.right - area.left, 50, 100) - kWidth / 2, placed.left);
  // MulDiv rounds to the nearest whole, unlike integer division: 45 % of a height of 1050 is 472.5
  // and gives 473, not 472.
  EXPECT_EQ(area.top + MulDiv(area.bottom - area.top, 45, 100) - kHeight / 2, placed.top);
}

TEST(VexloPlaceWindow, TopLevelWindowStaysOnTheWorkArea) {
  const RECT area = WorkArea();
  struct Case {
    const char* what;
    RECT reference;
    POINT expected;
  };
  // In the first case the reference's centre is 10 pixels past the right edge, so the window would
  // end 70 pixels outside and is pushed back until the edges meet. In the second it would start 80
  // pixels left of the area.
  const Case cases[] = {
      {"past the right and bottom edges",
       {area.right - 40, area.bottom - 20, area.right + 60, area.bottom + 30},
       {area.right - kWidth, area.bottom - kHeight}},
      {"past the left and top edges",
       {area.left - 60, area.top - 50, area.left + 20, area.top + 10},
       {area.left, area.top}},
  };
  for (const Case& c : cases) {
    Window reference(WS_POPUP, c.reference);
    Window window(WS_POPUP, {0, 0, kWidth, kHeight});
    ASSERT_TRUE(UTILPLACEWINDOW(window.get(), 50, 50, reference.get(), 50, 45, 0)) << c.what;
    const RECT placed = ScreenRect(window.get());
    EXPECT_EQ(c.expected.x, placed.left) << c.what;
    EXPECT_EQ(c.expected.y, placed.top) << c.what;
  }
}

TEST(VexloPlaceWindow, ChildIsPlacedInScreenTermsThroughItsParent) {
  Window parent(WS_POPUP | WS_VISIBLE, kReference);
  Window child(WS_CHILD | WS_VISIBLE, {0, 0, 100, 40}, parent.get(), 7);
  ASSERT_TRUE(child.get());
  // A child's position is set relative to its parent, so the screen corner (200, 100) means (100,
  // 20) in the client area.
  ASSERT_TRUE(UTILPLACEWINDOW(child.get(), 50, 0, parent.get(), 50, 10, 0));
  const RECT placed = ScreenRect(child.get());
  POINT origin{0, 0};
  ClientToScreen(parent.get(), &origin);
  // the parent has no frame, so its client area is its window rectangle
  EXPECT_EQ(100 + 150 - 50, placed.left);
  EXPECT_EQ(80 + 20, placed.top);
  EXPECT_EQ(kReference.left, origin.x);
}

TEST(VexloPlaceWindow, RefusesMissingWindows) {
  Window window(WS_POPUP, {0, 0, kWidth, kHeight});
  Window gone(WS_POPUP, kReference);
  const HWND destroyed = gone.get();
  DestroyWindow(destroyed);
  EXPECT_FALSE(UTILPLACEWINDOW(nullptr, 50, 50, nullptr, 50, 45, 0));
  EXPECT_FALSE(UTILPLACEWINDOW(destroyed, 50, 50, nullptr, 50, 45, 0));
  const RECT before = ScreenRect(window.get());
  // A destroyed reference is refused, not replaced by the work area as a null one is, and the
  // window must not have moved.
  EXPECT_FALSE(UTILPLACEWINDOW(window.get(), 50, 50, destroyed, 50, 45, 0));
  const RECT after = ScreenRect(window.get());
  EXPECT_EQ(before.left, after.left);
  EXPECT_EQ(before.top, after.top);
}

TEST(VexloItemMnemonic, CharacterAfterTheAmpersand) {
  Window parent(WS_POPUP, kReference);
  struct Case {
    const char* text;
    int expected;
  };
  // A doubled ampersand is a literal one and is passed over as a pair, so "Fish && &Chips" answers
  // C. The character keeps its case, and an ampersand at the end marks nothing.
  const Case cases[] = {
      {"&Day", 'D'},
      {"Mo&nth", 'n'},
      {"Theme", 0},
      {"Fish && &Chips", 'C'},
      {"&&Only doubled", 0},
      {"Trailing&", 0},
      {"", 0},
      {"&1st", '1'},
  };
  int id = 100;
  for (const Case& c : cases) {
    Window child(WS_CHILD, {0, 0, 50, 20}, parent.get(), id, c.text);
    ASSERT_TRUE(child.get()) << c.text;
    EXPECT_EQ(c.expected, UTILITEMMNEMONIC(parent.get(), id)) << c.text;
    ++id;
  }
  EXPECT_EQ(0, UTILITEMMNEMONIC(parent.get(), 999));
  EXPECT_EQ(0, UTILITEMMNEMONIC(nullptr, 100));
}

TEST(VexloItemMnemonic, TabTextsOfTheBook) {
  Window parent(WS_POPUP, kReference);
  Window day(WS_CHILD, {0, 0, 50, 20}, parent.get(), 1, "&Day");
  Window year(WS_CHILD, {0, 0, 50, 20}, parent.get(), 4, "&Year");
  EXPECT_EQ('D', UTILITEMMNEMONIC(parent.get(), 1));
  EXPECT_EQ('Y', UTILITEMMNEMONIC(parent.get(), 4));
}

TEST(VexloFocusChild, DirectChildThatHoldsTheFocus) {
  Window parent(WS_POPUP | WS_VISIBLE, kReference);
  Window first(WS_CHILD | WS_VISIBLE, {0, 0, 100, 100}, parent.get(), 200);
  Window second(WS_CHILD | WS_VISIBLE, {100, 0, 200, 100}, parent.get(), 201);
  Window inner(WS_CHILD | WS_VISIBLE, {0, 0, 80, 80}, second.get(), 10);
  // From innermost the way up is inner, second, parent; the answer is second, the last window
  // before parent.
  Window innermost(WS_CHILD | WS_VISIBLE, {0, 0, 40, 40}, inner.get(), 11);
  Window stranger(WS_POPUP, kReference);
  struct Case {
    const char* what;
    HWND focus;
    HWND expected;
  };
  const Case cases[] = {
      {"grandchild", inner.get(), second.get()},
      {"great-grandchild", innermost.get(), second.get()},
      {"direct child", first.get(), first.get()},
      {"the parent itself", parent.get(), nullptr},
      {"another top-level window", stranger.get(), nullptr},
      {"no focus", nullptr, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, UTILFOCUSCHILD(parent.get(), c.focus)) << c.what;
  EXPECT_EQ(nullptr, UTILFOCUSCHILD(nullptr, inner.get()));
  // the parent's own parent does not count as the parent
  EXPECT_EQ(nullptr, UTILFOCUSCHILD(second.get(), first.get()));
}

TEST(VexloFocusChild, FollowsTheRealFocus) {
  Window parent(WS_POPUP | WS_VISIBLE, kReference);
  Window page(WS_CHILD | WS_VISIBLE, {0, 0, 100, 100}, parent.get(), 200);
  Window list(WS_CHILD | WS_VISIBLE, {0, 0, 80, 80}, page.get(), 10);
  SetActiveWindow(parent.get());
  SetFocus(list.get());
  // Stops here if the list did not get the focus, since the next check would then mean nothing.
  ASSERT_EQ(list.get(), GetFocus());
  EXPECT_EQ(page.get(), UTILFOCUSCHILD(parent.get(), GetFocus()));
}

TEST(VexloMsgOwner, MainWindowWhenItCanTakeInput) {
  Window main(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kReference);
  ASSERT_TRUE(main.get());
  EXPECT_EQ(main.get(), UTILMSGOWNER(main.get()));
}

TEST(VexloMsgOwner, HiddenOrMissingMainWindowGivesNoOwner) {
  Window hidden(WS_OVERLAPPEDWINDOW, kReference);
  EXPECT_EQ(nullptr, UTILMSGOWNER(hidden.get()));
  EXPECT_EQ(nullptr, UTILMSGOWNER(nullptr));
  HWND destroyed = nullptr;
  {
    // Destroyed at the end of this block, which leaves only the stale handle to pass on.
    Window gone(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kReference);
    destroyed = gone.get();
  }
  EXPECT_EQ(nullptr, UTILMSGOWNER(destroyed));
}

TEST(VexloMsgOwner, ModalDialogOwnsTheBoxWhileTheMainWindowIsDisabled) {
  Window main(WS_OVERLAPPEDWINDOW | WS_VISIBLE, kReference);
  // A popup's parent argument makes main its owner, not its parent, so disabling main leaves the
  // dialog able to take input.
  Window dialog(WS_POPUP | WS_CAPTION | WS_VISIBLE, {150, 100, 350, 200}, main.get());
  ASSERT_TRUE(dialog.get());
  EnableWindow(main.get(), FALSE);
  SetActiveWindow(dialog.get());
  EXPECT_EQ(dialog.get(), UTILMSGOWNER(main.get()));
  // with the dialog gone and the main window still disabled there is no owner to use
  DestroyWindow(dialog.get());
  EXPECT_EQ(nullptr, UTILMSGOWNER(main.get()));
  EnableWindow(main.get(), TRUE);
  EXPECT_EQ(main.get(), UTILMSGOWNER(main.get()));
}

}  // namespace
