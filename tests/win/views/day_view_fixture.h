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

// Pumps the thread's messages until none is left.
void PumpPending();

// The text FormatDate gives for a day.
std::string DateText(int32_t day);
