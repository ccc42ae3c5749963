/*
 * Gives the book tests a main window to build the book in and takes it down again. SetUp saves the
 * shell state and the mode view table, then makes the window, memory display context and fonts;
 * TearDown destroys the book before it restores the table and drops the window. Recording views
 * write into the running test's calls through a file-wide pointer, while command and character
 * messages gather in mainMessages. The helpers at the end turn bitmaps, dates and windows into
 * values a test can compare.
 */
#include "book_fixture.h"

#include "calendar/day_number.h"
#include "resources/caldesk_ids.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "shell/program_parts.h"
#include "winbase/shell_windows.h"

std::vector<MainMessage> mainMessages;

namespace {

constexpr char kMainClass[] = "VexloBookTestMain";
// The view functions are static and get no test object, so they find the running test here; while
// it is null they record nothing.
BookWindowTest* recorder = nullptr;

LRESULT CALLBACK TestMainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM) {
    DrawBookButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    return TRUE;
  }
  if (message == WM_COMMAND || message == WM_CHAR) mainMessages.push_back({message, wParam, lParam});
  return DefWindowProcA(window, message, wParam, lParam);
}

// Each recording view is a real hidden child window with the view's id.
template <int Mode>
struct RecordingView {
  static int Create(HWND main) {
    return CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, main,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(VIEW_ID_BASE + Mode)),
                         GetModuleHandleA(nullptr), nullptr) != nullptr;
  }
  static void Show(HWND, int32_t day, int kind) {
    if (recorder) recorder->calls.push_back({Mode, true, day, kind});
  }
  static void Hide(HWND) {
    if (recorder) recorder->calls.push_back({Mode, false, 0, 0});
  }
  static void Destroy() {
    // Destroy is given no window, so shellWindows.mainWindow must still be set; TearDown clears it
    // only after DestroyBook.
    if (shellWindows.mainWindow) DestroyWindow(GetDlgItem(shellWindows.mainWindow, VIEW_ID_BASE + Mode));
  }
  static ModeViewOps Ops() { return {Create, Show, Hide, Destroy}; }
};

}  // namespace

void BookWindowTest::SetUp() {
  savedShell = ::shell;
  // Saved before the Month view is registered, each at the index of its mode, so that TearDown can
  // restore by position.
  for (int mode = 0; mode < 5; ++mode) savedViews.push_back(ModeView(mode));
  // The Month view is in the table as the program joins it; a test may put its own there.
  RegisterMonthModeView();

  HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA mainClass{};
  mainClass.style = CS_BYTEALIGNCLIENT | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  mainClass.lpfnWndProc = TestMainProc;
  mainClass.hInstance = instance;
  mainClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  mainClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
  mainClass.lpszClassName = kMainClass;
  RegisterClassA(&mainClass);
  mainWindow = CreateWindowA(kMainClass, "Book test",
                             WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr,
                             LoadMenuA(instance, MAKEINTRESOURCEA(IDM_MAIN)), instance, nullptr);
  // A failed assertion leaves SetUp but TearDown still runs, hence its checks for null handles.
  ASSERT_NE(nullptr, mainWindow);
  shellWindows.instance = instance;
  shellWindows.mainWindow = mainWindow;
  HDC windowDC = GetDC(mainWindow);
  shellWindows.memoryDC = CreateCompatibleDC(windowDC);
  ReleaseDC(mainWindow, windowDC);
  ASSERT_EQ(1, CreateShellFonts());
  shell.currentDay = Day(15, 6, 1992);
  shell.currentMode = MODE_DAY;
  // Recording starts last, and clearing the messages drops those that came while the window was
  // made.
  recorder = this;
  mainMessages.clear();
}

void BookWindowTest::TearDown() {
  // Cleared first, so that views hidden or shown while the book goes down are not recorded.
  recorder = nullptr;
  // A test that destroys the book itself must set built to false, or it would be destroyed twice.
  if (built) DestroyBook();
  for (int mode = 0; mode < static_cast<int>(savedViews.size()); ++mode) SetModeView(mode, savedViews[mode]);
  DeleteShellFonts();
  if (shellWindows.memoryDC) DeleteDC(shellWindows.memoryDC);
  if (mainWindow) {
    ShowWindow(mainWindow, SW_HIDE);
    DestroyWindow(mainWindow);
  }
  shellWindows.memoryDC = nullptr;
  shellWindows.mainWindow = nullptr;
  UnregisterClassA(kMainClass, GetModuleHandleA(nullptr));
  ::shell = savedShell;
}

void BookWindowTest::UseRecordingViews() {
  SetModeView(MODE_THEME, RecordingView<MODE_THEME>::Ops());
  SetModeView(MODE_DAY, RecordingView<MODE_DAY>::Ops());
  SetModeView(MODE_WEEK, RecordingView<MODE_WEEK>::Ops());
  SetModeView(MODE_MONTH, RecordingView<MODE_MONTH>::Ops());
  SetModeView(MODE_YEAR, RecordingView<MODE_YEAR>::Ops());
}

void BookWindowTest::Build() {
  // A failed assertion returns before built is set, so TearDown does not destroy a book that was
  // not built.
  ASSERT_EQ(1, BuildBook());
  built = true;
}

void BookWindowTest::BuildEveryView() {
  for (int mode = MODE_THEME; mode <= MODE_YEAR; ++mode) ASSERT_EQ(1, BuildModeView(mainWindow, mode));
}

COLORREF BitmapPixel(HBITMAP bitmap, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const COLORREF pixel = GetPixel(memory, x, y);
  // A bitmap can be selected into only one display context at a time, so it is taken out again for
  // the caller.
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixel;
}

COLORREF ScreenColor(int systemColor) {
  HDC screen = GetDC(nullptr);
  const COLORREF color = GetNearestColor(screen, GetSysColor(systemColor));
  ReleaseDC(nullptr, screen);
  return color;
}

int32_t Day(int dayOfMonth, int month, int year) {
  CalendarDate date{};
  // CalendarDate counts days and months from 0: 29 February 1992 becomes day 28, month 1, year
  // 1992.
  date.day = static_cast<int16_t>(dayOfMonth - 1);
  date.month = static_cast<int16_t>(month - 1);
  date.year = static_cast<int16_t>(year);
  return DateToDayNumber(&date);
}

std::string WindowClassName(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

RECT RectInMainWindow(HWND mainWindow, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void ExpectViewKey(HWND mainWindow, HWND view, int mode, const ViewKeyCase& c) {
  SCOPED_TRACE(c.what);
  SelectMode(mainWindow, c.from, mode, SMK_NEWDAY);
  EXPECT_EQ(0, SendMessageA(view, WM_KEYDOWN, c.key, 0));
  EXPECT_EQ(c.expected, shell.currentDay);
}
