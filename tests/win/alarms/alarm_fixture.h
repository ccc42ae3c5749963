#pragma once
// Real Alarm dialogs in the test's own thread: a thread timer plays the user, looking
// for the open Alarm dialogs on each tick, recording what one shows and closing it the
// way the test asks; a listener takes the place of the melody.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "events/event_record.h"
#include "support/font_height.h"

enum class CloseBy { Ok, Escape, SystemClose };

struct AlarmSnapshot {
  std::string caption;
  std::string title;
  std::string notes;
  bool hasIcon = false;
  RECT client{};
  RECT window{};
  RECT titleRect{};
  RECT notesRect{};
  RECT iconRect{};
  RECT okRect{};
  // Template rectangles of the controls, in pixels of this dialog.
  RECT titleTemplate{};
  RECT notesTemplate{};
  RECT iconTemplate{};
  RECT okTemplate{};
  HFONT titleFont = nullptr;
  HFONT notesFont = nullptr;
  bool iconTimer = false;
  bool visible = false;
  bool foreground = false;  // the dialog was the foreground window
  size_t soundsBefore = 0;  // melodies heard before the snapshot was taken
};

struct HeardSound {
  int sound;
  bool dialogVisible;
};

class AlarmDialogTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Closes the dialogs in order with these actions (Ok once they are used up), each
  // after it has been open for holdMs.
  static void Watch(std::vector<CloseBy> actions, int holdMs = 150);
  static void StopWatching();
  static const std::vector<AlarmSnapshot>& Snapshots();
  static int MostOpenAtOnce();
  static const std::vector<HeardSound>& Heard();

  // Pumps messages for ms, or until done returns true.
  static void PumpFor(int ms);
  static bool PumpUntil(bool (*done)(), int timeoutMs);

  // The table holds this one event, its text as given.
  static void Pend(int hour, int minute, const std::string& text, int icon, int sound);
  // Runs the Alarm dialog for entry index, owned by the main window.
  static INT_PTR Run(int index);
  // Sounds go to the program's own player instead of the listener while on.
  static void PlayRealSounds(bool on);

  // An event in the editor's record buffer.
  static std::array<uint8_t, kRecordBufferSize> Event(int hour, int minute, const char* text,
                                                      int icon, int sound, bool alarm = true);

  static HWND mainWindow;
};

