// Which start-up animation plays: the pack's "ISA" key written, every listed animation
// while it is nonzero and one start in five afterwards (with a seeded draw), only numbers
// below the count, the commands 4000-4019 and the Preferences switch.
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

class StartupChoiceTest : public StartupAnimationTest {
 protected:
  // Animations numbered first .. first + 2, number k being 30 + k pixels wide; they
  // play nowhere, so the one chosen stays loaded.
  void WriteThreeAnimations(int first, int initialAnimation = 1, const char* isa = nullptr) {
    std::map<std::string, std::string> keys;
    for (int k = first; k < first + 3; ++k) {
      const std::string name = "a" + std::to_string(k) + ".ani";
      keys["AnimVGA" + std::to_string(k)] =
          WriteAnimation(name.c_str(), SpriteAnimation(0, static_cast<uint16_t>(30 + k), 20));
    }
    if (isa) keys["ISA"] = isa;
    WriteProfile(keys, initialAnimation);
  }
  // The number whose animation is loaded, -1 for none.
  static int Played() {
    const AnimationHeader* header = LoadedAnimationHeader();
    return header && startupAnimation.animationActive ? header->width - 30 : -1;
  }
  static int FirstDraw(uint32_t seed) {
    StartupRandom random;
    SeedStartupRandom(random, seed);
    return NextStartupRandom(random);
  }
  static inline uint32_t seed_ = 0;
  static uint32_t Seed() { return seed_; }
};

TEST_F(StartupChoiceTest, WithoutAPackNothingPlaysAndNoKeyIsWritten) {
  WriteProfileWithoutPack();
  ASSERT_TRUE(Start());
  EXPECT_EQ(-1, Played());
  EXPECT_EQ(nullptr, Box());
  EXPECT_EQ("(none)", PackValue("ISA"));
}

// The first start with a pack draws from all its animations and writes "ISA" = 0;
// afterwards a draw r picks r mod 15 and only 0, 1 and 2 play: one start in five.
TEST_F(StartupChoiceTest, TheFirstStartPlaysOneThenOneStartInFive) {
  WriteThreeAnimations(0);
  ASSERT_TRUE(Start());
  EXPECT_GE(Played(), 0);
  EXPECT_LE(Played(), 2);
  EXPECT_EQ("0", PackValue("ISA"));
  startupAnimation.randomSeed = Seed;
  int plays = 0;
  constexpr int kStarts = 60;
  for (uint32_t seed = 1; seed <= kStarts; ++seed) {
    seed_ = seed;
    ASSERT_EQ(1, StartAnimation(-1)) << seed;
    const int c = FirstDraw(seed) % 15;
    EXPECT_EQ(c < 3 ? c : -1, Played()) << "seed " << seed << " draw " << c;
    if (Played() >= 0) ++plays;
  }
  EXPECT_GE(plays, kStarts / 10);
  EXPECT_LE(plays, kStarts * 3 / 10);
  EXPECT_EQ("0", PackValue("ISA"));
}

// Numbers 1 to 3 give the count 3: the draw is below 3, so 3 never plays and 0 (no
// key) plays nothing.
TEST_F(StartupChoiceTest, OnlyNumbersBelowTheCountCanBeChosen) {
  WriteThreeAnimations(1, 1, "1");
  ASSERT_TRUE(Start());
  startupAnimation.randomSeed = Seed;
  bool sawNothing = false;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    WritePrivateProfileStringA(kPackSection, "ISA", "1", Profile().c_str());
    seed_ = seed;
    ASSERT_EQ(1, StartAnimation(-1));
    const int c = FirstDraw(seed) % 3;
    EXPECT_EQ(c == 0 ? -1 : c, Played()) << seed;
    EXPECT_NE(3, Played());
    sawNothing = sawNothing || Played() == -1;
  }
  EXPECT_TRUE(sawNothing);
}

TEST_F(StartupChoiceTest, ACommandPlaysItsNumberEvenWithTheStartupSwitchOff) {
  WriteThreeAnimations(0, 0);
  ASSERT_TRUE(Start());
  EXPECT_EQ(-1, Played()) << "Initial Animation is off";
  EXPECT_EQ("0", PackValue("ISA"));
  WritePrivateProfileStringA(kPackSection, "ISA", nullptr, Profile().c_str());
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_ANIMATION_FIRST + 2, 0);
  EXPECT_EQ(2, Played());
  EXPECT_EQ("0", PackValue("ISA"));
  // A number without a key plays nothing and says nothing.
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_ANIMATION_FIRST + 7, 0);
  EXPECT_EQ(-1, Played());
}

TEST_F(StartupChoiceTest, NothingStartsWhileTheMainWindowIsNotActive) {
  WriteThreeAnimations(0);
  ASSERT_TRUE(Start());
  HWND other = CreateWindowA("STATIC", "other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr, nullptr,
                             nullptr);
  SetActiveWindow(other);
  ASSERT_NE(shellWindows.mainWindow, GetActiveWindow());
  EXPECT_EQ(0, StartAnimation(0));
  DestroyWindow(other);
}

// The idle watch, looking every 100 ms instead of every three seconds.

}  // namespace
