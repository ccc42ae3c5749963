#pragma once
// A main window like the program's (its class style, window style and menu), with the
// shell fonts and the memory display context that start-up would make, and the book
// built inside it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book/book.h"
#include "book/book_state.h"
#include "book/mode_views.h"
#include "base/shell_state.h"

// Records what SelectMode asks of the views: (mode, "show"/"hide", day, kind).
struct ViewCall {
  int mode;
  bool show;
  int32_t day;
  int kind;
  bool operator==(const ViewCall&) const = default;
};

class BookWindowTest : public testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // Puts recording views into the table for all five modes (before building the book).
  void UseRecordingViews();
  // Builds the book; fails the test when it does not build.
  void Build();
  // Makes the views that the book makes only when they are first shown, as a visit to
  // every mode would.
  void BuildEveryView();

  HWND mainWindow = nullptr;
  bool built = false;
  std::vector<ViewCall> calls;
  std::vector<ModeViewOps> savedViews;
  ShellState savedShell;  // the shell state before the test
};

// WM_COMMAND and WM_CHAR that reached the test's main window: (message, wParam, lParam).
struct MainMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const MainMessage&) const = default;
};
extern std::vector<MainMessage> mainMessages;

// The pixel at (x, y) of a bitmap.
COLORREF BitmapPixel(HBITMAP bitmap, int x, int y);
// The system colour as the screen shows it.
COLORREF ScreenColor(int systemColor);
// The day number of a date given as day of month (from 1), month (1-12) and year.
int32_t Day(int dayOfMonth, int month, int year);

// The window's class name, and its rectangle in the main window's client coordinates.
std::string WindowClassName(HWND window);
RECT RectInMainWindow(HWND mainWindow, HWND window);

// A key pressed on a view after its mode showed the day from: the view answers 0 and the
// book's day becomes expected.
struct ViewKeyCase {
  const char* what;
  int32_t from;
  WPARAM key;
  int32_t expected;
};
void ExpectViewKey(HWND mainWindow, HWND view, int mode, const ViewKeyCase& c);
