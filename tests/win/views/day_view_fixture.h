#pragma once
// The book with the real Day and Week views, the control classes, an event store that
// events are added to as the Event Editor adds them, and a recorder of the requests to
// open the Event Editor.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "shell/main_window.h"
#include "base/shell_state.h"
#include "support/font_height.h"

struct OpenRequest {
  int line;
  int32_t day;  // currentDay when the request came
  bool operator==(const OpenRequest&) const = default;
};
extern std::vector<OpenRequest> openRequests;

class BookViewsTest : public BookWindowTest {
 public:
  void SetUp() override;
  void TearDown() override;

  // Builds the book showing mode on day.
  void BuildIn(int mode, int32_t day);
  // Shows the main window on top and paints it.
  void ShowOnTop();

  CommandHooks savedHooks;
  ShellState savedShell;  // the shell state before the test
  bool madeStore = false;
};

// One-time and recurring (every day from `from` on) events, each added in its own
// editor transaction.
void AddOneTime(int32_t day, int hour, int minute, int icon, const std::string& text);
void AddEveryDay(int32_t from, int hour, int minute, const std::string& text);

// The Day view's windows in a built book: its shell, the two pages and their lists.
struct DayViewWindows {
  HWND shell = nullptr, left = nullptr, right = nullptr, leftList = nullptr, rightList = nullptr;
};
// Fails the test when one is missing; run it under ASSERT_NO_FATAL_FAILURE.
void FindDayViewWindows(HWND mainWindow, DayViewWindows* windows);

// A list's line count, and a line's text ("<none>" when there is no such line or it is
// longer than 511 bytes).
int ListLines(HWND list);
std::string ListLine(HWND list, int index);
// The hour, minute and icon a line's item data holds, as "HH:MM iN"; the same text made
// from the numbers, to compare with.
std::string LineNumbers(HWND list, int index);
std::string LineNumbers(int hour, int minute, int icon = 0);

// Pumps the thread's messages until none is left.
void PumpPending();

// The text FormatDate gives for a day.
std::string DateText(int32_t day);
