// The Alarm dialog while its melody sounds: it goes on answering messages, OK stops the
// melody at once, and a melody that has ended lets the device go while the dialog is up.
#include <atomic>
#include <thread>

#include "alarms/alarm_fixture.h"
#include "alarms/melodies.h"
#include "alarms/voice.h"
#include "resources/caldesk_ids.h"

namespace {

// A voice device that sounds in real time as a sound card does: what it is given plays
// for its length, and wait blocks until then.
struct RealTimeDevice {
  // The members are atomic because the thread playing the user reads them while the device
  // functions write them during the dialog's run.
  std::atomic<int> rate{0};
  std::atomic<int> started{0};
  std::atomic<DWORD> startedAt{0};
  std::atomic<DWORD> lengthMs{0};
  std::atomic<int> resets{0};
  std::atomic<DWORD> resetAt{0};
  std::atomic<int> closes{0};
};
RealTimeDevice device;

int RealTimeOpen(int rate) {
  device.rate = rate;
  return 1;
}
int RealTimePlay(const int16_t*, size_t count) {
  // Open has to come first, since the rate it stores is the divisor here. 11025 samples at a rate
  // of 22050 give 500 ms.
  device.lengthMs = static_cast<DWORD>(count * 1000 / static_cast<size_t>(device.rate));
  device.startedAt = GetTickCount();
  // Set last: a thread that sees started set also sees this melody's length and start time.
  device.started = 1;
  return 1;
}
int RealTimePlaying() {
  // The unsigned difference stays right when the tick count wraps. A single reset ends the sound
  // until the test clears the counter.
  return device.started && device.resets == 0 && GetTickCount() - device.startedAt < device.lengthMs;
}
int RealTimeWait() {
  while (RealTimePlaying()) Sleep(10);
  return 1;
}
void RealTimeReset() {
  // Every reset is counted, but only the first one is timed, as that is the one that cuts the
  // sound.
  if (device.resets++ == 0) device.resetAt = GetTickCount();
}
void RealTimeClose() { ++device.closes; }
constexpr VoiceDevice kRealTime = {RealTimeOpen,  RealTimePlay,  RealTimeWait,
                                   RealTimeReset, RealTimeClose, RealTimePlaying};

// Found without a message to the dialog (GetWindowText would wait for its thread): the
// thread's visible dialog owned by the main window.
HWND FindAlarmDialog(DWORD thread, HWND owner) {
  struct Search {
    HWND owner;
    HWND found;
  } search{owner, nullptr};
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM data) -> BOOL {
        auto* s = reinterpret_cast<Search*>(data);
        char className[16] = {};
        GetClassNameA(window, className, sizeof className);
        // #32770 is the window class of standard dialogs. TRUE goes on to the next window; FALSE
        // ends the search at the first match.
        if (lstrcmpA(className, "#32770") != 0 || GetWindow(window, GW_OWNER) != s->owner ||
            !IsWindowVisible(window))
          return TRUE;
        s->found = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// What the user's side saw, from another thread.
struct UserSide {
  bool found = false;
  bool answered = false;
  DWORD answerMs = 0;
  bool soundingWhenAsked = false;
  int closesBeforeOk = 0;
  DWORD okAt = 0;
};

UserSide ActLikeTheUser(DWORD dialogThread, HWND owner, int okAfterMs) {
  UserSide seen;
  // One limit of four seconds covers both waits, for the melody to start and for the dialog to
  // show.
  const DWORD giveUp = GetTickCount() + 4000;
  while (!device.started && GetTickCount() < giveUp) Sleep(5);
  HWND dialog = nullptr;
  while (!dialog && GetTickCount() < giveUp) {
    dialog = FindAlarmDialog(dialogThread, owner);
    if (!dialog) Sleep(5);
  }
  seen.found = dialog != nullptr;
  if (!dialog) return seen;
  Sleep(100);
  seen.soundingWhenAsked = RealTimePlaying() != 0;
  const DWORD asked = GetTickCount();
  DWORD_PTR result = 0;
  // WM_NULL asks for nothing, so a nonzero return only shows that the dialog's thread is handling
  // messages. A blocked thread makes the call fail after a second.
  seen.answered = SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 1000, &result) != 0;
  seen.answerMs = GetTickCount() - asked;
  // Counted from the melody's start, however long the search for the dialog took. The signed
  // difference below ends the wait at once when the moment has already passed.
  const DWORD okAt = device.startedAt + static_cast<DWORD>(okAfterMs);
  while (static_cast<int>(okAt - GetTickCount()) > 0) Sleep(5);
  // Read before the click, so that a close caused by OK is not counted.
  seen.closesBeforeOk = device.closes;
  seen.okAt = GetTickCount();
  // Posted, not sent, so this thread does not wait while the dialog closes.
  PostMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
  return seen;
}

class AlarmMelody : public AlarmDialogTest {
 protected:
  void SetUp() override {
    AlarmDialogTest::SetUp();
    previous_ = SetVoiceDevice(&kRealTime);
    PlayRealSounds(true);
  }
  void TearDown() override {
    PlayRealSounds(false);
    SetVoiceDevice(previous_);
    AlarmDialogTest::TearDown();
  }
  const VoiceDevice* previous_ = nullptr;
};

TEST_F(AlarmMelody, TheDialogAnswersWhileItSoundsAndOkStopsIt) {
  struct Case {
    const char* name;
    int sound;
    int okAfterMs;
    bool endedBeforeOk;
  };
  constexpr Case cases[] = {
      {"Vivaldi, about six seconds, stopped early", 7, 700, false},
      {"Call to Post, stopped early", 1, 500, false},
      {"Yow!, ended long before OK", 4, 1200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before the user's thread starts: a leftover started would pass for this case's
    // melody, and a leftover reset would make it count as silent.
    device.started = 0;
    device.resets = 0;
    device.closes = 0;
    Pend(10, 0, "Standup", 0, c.sound);
    const DWORD dialogThread = GetCurrentThreadId();
    UserSide seen;
    // Started before Run, which holds this thread until the dialog ends. The user's thread fills
    // seen, which is read only after the join.
    std::thread user([&] { seen = ActLikeTheUser(dialogThread, mainWindow, c.okAfterMs); });
    const INT_PTR result = Run(0);
    const DWORD endedAt = GetTickCount();
    user.join();

    EXPECT_EQ(IDOK, result);
    ASSERT_TRUE(seen.found);
    ASSERT_EQ(1, device.started.load());
    EXPECT_TRUE(seen.answered) << "the dialog did not answer while the melody sounded";
    EXPECT_LT(seen.answerMs, 500u);
    // Left out for the short melody, which may be over by the time the dialog is asked.
    if (!c.endedBeforeOk) EXPECT_TRUE(seen.soundingWhenAsked);
    EXPECT_LT(endedAt - seen.okAt, 1000u) << "OK waited for the melody";
    // Exactly one close in either case: when the melody's end has already closed the device, OK
    // must not close it again.
    EXPECT_EQ(1, device.closes.load());
    if (c.endedBeforeOk) {
      EXPECT_EQ(1, seen.closesBeforeOk) << "the device was held after the melody's end";
    } else {
      EXPECT_EQ(0, seen.closesBeforeOk);
      // Has to hold before resetAt is read, because resetAt is not cleared between cases.
      ASSERT_EQ(1, device.resets.load());
      // At least half a second must have been left to play: a reset 700 ms after the start needs a
      // melody longer than 1200 ms.
      EXPECT_LT(device.resetAt - device.startedAt + 500, device.lengthMs.load())
          << "the melody was not cut short by OK";
    }
    EXPECT_EQ(0, MelodyPlaying());
  }
}

}  // namespace
