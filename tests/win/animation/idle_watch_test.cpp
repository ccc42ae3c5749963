// The idle watch: the secondary animation plays on the book after a quiet wait, not
// while the user types, not in Day mode with its icon animation, not at all with the
// Preferences switch off.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "animation/animation_box.h"
#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "animation/startup_animation.h"
#include "animation/startup_animation_fixture.h"
#include "animation/startup_choice.h"
#include "base/shell_state.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "shell/main_window.h"
#include "support/box_answerer.h"
#include "winbase/shell_windows.h"

namespace {

class IdleWatchTest : public StartupAnimationTest {
 protected:
  void SetUp() override {
    StartupAnimationTest::SetUp();
    startupAnimation.watchPeriod = kPeriod;
  }
  int StartWatching(int secondaryAnimation = 1, int initialMode = 1002) {
    WriteProfile({{"AnimVGA0", WriteAnimation("start.ani", SpriteAnimation(ANF_INBOX, 40, 20))},
                  {"AnimVGAS0", WriteAnimation("idle.ani", SpriteAnimation(0, 40, 20))}},
                 0, secondaryAnimation, initialMode);
    return Start();
  }
  static bool IdlePlays() { return AnimationPlaying(ANIMATION_PLAY_DIRECT) == 1; }
  // The watch has had its quiet look and started the secondary animation.
  static bool WatchFired() { return startupAnimation.secondaryWatch == 0; }
  static constexpr UINT kPeriod = 100;
};

// It is drawn over the view, not hidden behind it, and the view is the same afterwards.
TEST_F(IdleWatchTest, TheSecondaryAnimationPlaysOnTheBookAfterAQuietWait) {
  ASSERT_TRUE(StartWatching());
  EXPECT_EQ(1, startupAnimation.secondaryWatch);
  HWND view = GetDlgItem(shellWindows.mainWindow, 1000 + shell.currentMode);
  RECT place{};
  GetWindowRect(view, &place);
  MapWindowPoints(nullptr, shellWindows.mainWindow, reinterpret_cast<POINT*>(&place), 2);
  const int x = place.left + 20, y = place.top + 20;
  // Written before the watch's first look, which reads the file.
  WriteAnimation("idle.ani", SpriteAnimation(0, 40, 20, 100, 50, static_cast<int16_t>(x), static_cast<int16_t>(y)));
  const COLORREF before = ScreenPixel(shellWindows.mainWindow, x + 1, y + 1);
  EXPECT_FALSE(IdlePlays());
  EXPECT_TRUE(PumpUntil(10 * kPeriod, IdlePlays));
  Pump(100);
  EXPECT_NE(before, ScreenPixel(shellWindows.mainWindow, x + 1, y + 1)) << "the sprite over the view";
  EXPECT_FALSE(LookAtBook().viewEnabled);
  EXPECT_EQ(0, startupAnimation.secondaryWatch);
  SendMessageA(shellWindows.mainWindow, WM_CHAR, 27, 0);
  Pump(100);
  EXPECT_TRUE(LookAtBook().viewEnabled);
  EXPECT_EQ(before, ScreenPixel(shellWindows.mainWindow, x + 1, y + 1));
  // Once per start.
  Pump(5 * kPeriod);
  EXPECT_FALSE(IdlePlays());
}

// Keys at the main window or in a view keep it waiting; mouse movement alone does not.
TEST_F(IdleWatchTest, TypingKeepsItWaitingAndMouseMovementDoesNot) {
  const struct {
    const char* what;
    bool toView;
    std::vector<UINT> messages;
    bool waits;
  } kCases[] = {
      {"keys at the main window", false, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, true},
      {"keys in the view", true, {WM_KEYDOWN, WM_CHAR, WM_KEYUP}, true},
      {"mouse movement", false, {WM_MOUSEMOVE, WM_NCMOUSEMOVE, WM_SETCURSOR, WM_NCHITTEST}, false},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(StartWatching()) << c.what;
    HWND target = c.toView ? GetDlgItem(shellWindows.mainWindow, 1000 + shell.currentMode) : shellWindows.mainWindow;
    ASSERT_FALSE(WatchFired()) << c.what;
    bool firedWhileBusy = false;
    for (int k = 0; k < 15; ++k) {
      for (UINT message : c.messages) PostMessageA(target, message, message == WM_CHAR ? 'x' : 0, 0);
      Pump(kPeriod / 2);
      firedWhileBusy = firedWhileBusy || WatchFired();
    }
    EXPECT_EQ(!c.waits, firedWhileBusy) << c.what;
    EXPECT_TRUE(PumpUntil(10 * kPeriod, WatchFired)) << c.what << ": fires once the user is quiet";
    Stop();
  }
}

TEST_F(IdleWatchTest, DayModesIconAnimationKeepsItWaitingUntilAnotherMode) {
  ASSERT_TRUE(StartWatching(1, 1001));
  ASSERT_EQ(1, shell.iconAnimation);
  Pump(8 * kPeriod);
  EXPECT_FALSE(WatchFired());
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, 2, 0);  // the Week tab
  ASSERT_EQ(2, shell.currentMode);
  EXPECT_TRUE(PumpUntil(10 * kPeriod, WatchFired));
}

TEST_F(IdleWatchTest, TheSecondarySwitchOffMeansNoWatch) {
  ASSERT_TRUE(StartWatching(0));
  EXPECT_EQ(0, startupAnimation.secondaryWatch);
  Pump(8 * kPeriod);
  EXPECT_FALSE(IdlePlays());
}


}  // namespace
