#pragma once
// A main window with the book, the program's control classes, an empty event store and
// the program's message boxes, for driving the event dialogs in-process.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "calendar/intl_settings.h"
#include "events/event_record.h"
#include "base/shell_state.h"

struct TestEvent {
  int hour = 8, minute = 0;
  std::string text;
  uint16_t flags = 0;  // EVF_ALARM, EVF_RECURRING
  int icon = 0, sound = 0;
  // Rule of a recurring event.
  int32_t fromDay = 0, toDay = 0;
  uint8_t ruleBits = RB_NEW_RULE, dayValue = 0, weekValue = 0;
  uint16_t monthValue = 0;
};

class EventDialogTest : public BookWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Puts an event into the store outside any editor transaction.
  void Put(int32_t day, const TestEvent& event);
  // "*" for recurring, the time as "HH:MM", a blank and the text, for each event of the day.
  std::vector<std::string> DayEvents(int32_t day);

  IntlSettings savedIntl{};
  ShellState savedShell;  // the shell state before the test
};

// The lines of the Event Editor's Schedule list.
std::vector<std::string> ScheduleLines(HWND editor);
int ScheduleSelection(HWND editor);
// A click on a line of the Schedule list.
void ClickScheduleLine(HWND editor, int line);
// The time field as "HH:MM".
std::string EditorTime(HWND editor);
// Types a time into the time field: hour and minute fields (12-hour clock).
void TypeTime(HWND editor, int hour12, int minute, bool afternoon);
// Types a date into a date spin control of a dialog (month-day-year order).
void TypeDate(HWND dialog, int controlId, int day, int month, int year);
HWND NameEdit(HWND editor);
