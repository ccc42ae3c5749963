// The animation box as the user meets it: it covers the book, darkens it and opens its
// curtain, the book is disabled while it shows and enabled and drawn again whatever
// ends it; an animation played directly on the book; one that plays nowhere.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../../unit/animation/animation_fixture.h"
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

class AnimationBoxTest : public StartupAnimationTest {
 protected:
  // Starts the program with animation 0 of the pack as given; 1 when started.
  int StartWith(const std::vector<uint8_t>& animation) {
    WriteProfile({{"AnimVGA0", WriteAnimation("start.ani", animation)}});
    return Start();
  }
};

TEST_F(AnimationBoxTest, TheBoxCoversTheBookAndDisablesIt) {
  ASSERT_TRUE(StartWith(SpriteAnimation(ANF_INBOX, 40, 20)));
  HWND box = Box();
  ASSERT_NE(nullptr, box);
  char className[32] = {};
  GetClassNameA(box, className, sizeof className);
  EXPECT_STREQ("AniShell", className);
  const SIZE client = ClientSize(shellWindows.mainWindow);
  EXPECT_EQ(client.cx, ClientSize(box).cx);
  EXPECT_EQ(client.cy, ClientSize(box).cy);
  EXPECT_EQ(1, startupAnimation.animationActive);
  const BookAccess access = LookAtBook();
  EXPECT_TRUE(access.menuDisabled) << "menu items disabled without greying";
  EXPECT_FALSE(access.viewEnabled);
  EXPECT_TRUE(access.buttonsDisabled);
  // The animation is centred in the box.
  const AnimationHeader* header = LoadedAnimationHeader();
  ASSERT_NE(nullptr, header);
  EXPECT_EQ((client.cx - 40) / 2, header->x);
  EXPECT_EQ((client.cy - 20) / 2, header->y);
  EXPECT_TRUE(PumpUntil(2000, [] { return AnimationPlaying(ANIMATION_PLAY_BOX) == 1; }));
  EXPECT_EQ(box, GetFocus());
}

// After the fade the window is black; the curtain opens a white rectangle of the
// animation's size in its middle; an odd width leaves its rightmost column black.
TEST(AnimationBoxCurtain, TheFadeDarkensTheWindowAndTheCurtainOpensInItsMiddle) {
  const struct {
    const char* what;
    bool curtain;
    int width;
    COLORREF middle, lastColumn;
  } kCases[] = {
      {"curtain", true, 40, kWhite, kWhite},
      {"no curtain", false, 40, kBlack, kBlack},
      {"odd width", true, 41, kWhite, kBlack},
  };
  for (const auto& c : kCases) {
    HWND window = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 120, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(nullptr, window);
    UpdateWindow(window);
    EXPECT_EQ(1, FadeToBlack(window)) << c.what;
    if (c.curtain) OpenCurtain(window, c.width, 20);
    const SIZE size = ClientSize(window);
    const int x0 = (size.cx - c.width) / 2, y0 = (size.cy - 20) / 2;
    EXPECT_EQ(kBlack, PixelOf(window, 2, 2)) << c.what;
    EXPECT_EQ(kBlack, PixelOf(window, x0 - 1, y0 + 10)) << c.what;
    EXPECT_EQ(c.middle, PixelOf(window, x0, y0)) << c.what;
    EXPECT_EQ(c.middle, PixelOf(window, x0 + c.width / 2, y0 + 10)) << c.what;
    EXPECT_EQ(c.lastColumn, PixelOf(window, x0 + c.width - 1, y0 + 10)) << c.what;
    EXPECT_EQ(c.middle, PixelOf(window, x0 + c.width - 2, y0 + 19)) << c.what;
    EXPECT_EQ(kBlack, PixelOf(window, x0 + c.width / 2, y0 + 20)) << c.what;
    EXPECT_EQ(kBlack, PixelOf(window, x0 + c.width / 2, y0 - 1)) << c.what;
    DestroyWindow(window);
  }
}

// The box opens its curtain unless the header says not to.
TEST_F(AnimationBoxTest, TheBoxFadesAndOpensItsCurtainUnlessTheHeaderSaysNot) {
  const struct {
    uint16_t flags;
    COLORREF middle;
  } kCases[] = {{ANF_INBOX, kWhite}, {ANF_INBOX | ANF_NOCURTAIN, kBlack}};
  for (const auto& c : kCases) {
    ASSERT_TRUE(StartWith(SpriteAnimation(c.flags, 40, 20)));
    HWND box = Box();
    ASSERT_NE(nullptr, box);
    ASSERT_TRUE(PumpUntil(2000, [] { return AnimationPlaying(ANIMATION_PLAY_BOX) == 1; }));
    const SIZE size = ClientSize(box);
    const int x0 = (size.cx - 40) / 2, y0 = (size.cy - 20) / 2;
    EXPECT_EQ(kBlack, PixelOf(box, 2, 2)) << c.flags;
    EXPECT_EQ(c.middle, PixelOf(box, x0 + 30, y0 + 15)) << c.flags;
    Stop();
  }
}

// Whatever ends the box's animation leaves the menu bar, the view and the book buttons
// enabled, nothing playing, no timer of the player left and the book drawn again.
TEST_F(AnimationBoxTest, WhateverEndsItLeavesTheBookEnabledAndRepainted) {
  const struct {
    const char* what;
    uint16_t ticks;
    std::function<void()> end;
  } kCases[] = {
      {"its end", 4, [] {}},
      {"Esc in the box", 1000, [] { SendMessageA(Box(), WM_CHAR, 27, 0); }},
      {"a click on the frame", 1000, [] { SendMessageA(shellWindows.mainWindow, WM_NCLBUTTONDOWN, HTBORDER, 0); }},
      {"a menu opens", 1000,
       [] {
         HMENU file = GetSubMenu(GetMenu(shellWindows.mainWindow), 0);
         SendMessageA(shellWindows.mainWindow, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
       }},
      {"the program loses activation", 1000,
       [] { SendMessageA(shellWindows.mainWindow, WM_NCACTIVATE, FALSE, 0); }},
      {"closing, then staying for the unsaved changes", 1000,
       [] {
         store.documentModified = 1;
         BoxAnswerer answerer({IDCANCEL});
         EXPECT_EQ(0, RunCloseProcedure(WM_CLOSE, 0));
         store.documentModified = 0;
       }},
  };
  for (const auto& c : kCases) {
    ASSERT_TRUE(StartWith(SpriteAnimation(ANF_INBOX, 40, 20, c.ticks, 50))) << c.what;
    ASSERT_TRUE(PumpUntil(2000, [] { return AnimationPlaying(ANIMATION_PLAY_BOX) == 1; })) << c.what;
    Pump(50);
    ASSERT_EQ(kBlack, PixelOf(shellWindows.mainWindow, 2, 2)) << c.what;
    c.end();
    EXPECT_TRUE(PumpUntil(3000, [] { return Box() == nullptr; })) << c.what;
    Pump(100);
    EXPECT_EQ(0, AnimationPlaying(ANIMATION_PLAY_ANY)) << c.what;
    EXPECT_EQ(0, startupAnimation.animationActive) << c.what;
    const BookAccess access = LookAtBook();
    EXPECT_TRUE(access.menuEnabled) << c.what;
    EXPECT_TRUE(access.viewEnabled) << c.what;
    EXPECT_TRUE(access.buttonsEnabled) << c.what;
    EXPECT_FALSE(KillTimer(shellWindows.mainWindow, ANIMATION_TIMER_ID)) << c.what;
    EXPECT_FALSE(GetUpdateRect(shellWindows.mainWindow, nullptr, FALSE)) << c.what;
    EXPECT_NE(kBlack, PixelOf(shellWindows.mainWindow, 2, 2)) << c.what << ": the book is drawn again";
    Stop();
  }
}

// A damaged animation file (its first frame does not expand) is refused with its
// message; no box is made and the book stays usable.
TEST_F(AnimationBoxTest, ADamagedFileGivesItsMessageAndLeavesTheBookAlone) {
  animation_fixture::Diff diff;
  diff.header.tag = kPackTag;
  diff.header.flags = ANF_DIFF | ANF_INBOX;
  std::vector<uint8_t> bytes = animation_fixture::Build(diff);
  bytes[kAnimationBodyOffset + kDiffBodyHeaderSize] = 0x09;  // no such literal coding
  BoxAnswerer answerer({IDOK});
  ASSERT_TRUE(StartWith(bytes));
  Pump(200);
  EXPECT_EQ(nullptr, Box());
  EXPECT_EQ(0, AnimationPlaying(ANIMATION_PLAY_ANY));
  EXPECT_EQ(0, startupAnimation.animationActive);
  const BookAccess access = LookAtBook();
  EXPECT_TRUE(access.menuEnabled);
  EXPECT_TRUE(access.viewEnabled);
  EXPECT_TRUE(access.buttonsEnabled);
  const std::vector<SeenBox> seen = answerer.Seen();
  ASSERT_EQ(1u, seen.size());
  EXPECT_NE(std::string::npos, seen[0].text.find("is not a valid animation file.")) << seen[0].text;
}

// Going elsewhere before the box was ever painted abandons the animation: no fade, the
// box closes and the animation is freed.
TEST_F(AnimationBoxTest, LeavingBeforeTheFirstPaintAbandonsTheShow) {
  ASSERT_TRUE(StartWith(SpriteAnimation(ANF_INBOX, 40, 20, 4, 20)));
  ASSERT_TRUE(PumpUntil(3000, [] { return Box() == nullptr; }));
  SendMessageA(shellWindows.mainWindow, WM_COMMAND, IDM_ANIMATION_FIRST, 0);
  ASSERT_NE(nullptr, Box());
  ASSERT_EQ(1, startupAnimation.firstPaint);
  SendMessageA(shellWindows.mainWindow, WM_NCACTIVATE, FALSE, 0);
  EXPECT_TRUE(PumpUntil(2000, [] { return Box() == nullptr; }));
  EXPECT_EQ(0, AnimationPlaying(ANIMATION_PLAY_ANY));
  EXPECT_EQ(nullptr, LoadedAnimationHeader());
  EXPECT_EQ(0, startupAnimation.boxAbort);
  EXPECT_TRUE(LookAtBook().viewEnabled);
}

TEST_F(AnimationBoxTest, OnTheBookTheViewWaitsAndEscStopsIt) {
  ASSERT_TRUE(StartWith(SpriteAnimation(ANF_SCREEN, 40, 20)));
  EXPECT_EQ(nullptr, Box());
  ASSERT_EQ(1, AnimationPlaying(ANIMATION_PLAY_DIRECT));
  BookAccess access = LookAtBook();
  EXPECT_TRUE(access.menuEnabled) << "the menu bar stays";
  EXPECT_FALSE(access.viewEnabled);
  EXPECT_TRUE(access.buttonsDisabled);
  EXPECT_EQ(shellWindows.mainWindow, GetFocus());
  // Tab and Alt+mnemonic do nothing while it plays.
  SendMessageA(shellWindows.mainWindow, WM_CHAR, '\t', 0);
  EXPECT_EQ(shellWindows.mainWindow, GetFocus());
  EXPECT_EQ(0, SendMessageA(shellWindows.mainWindow, WM_MENUCHAR, 'd', 0));
  SendMessageA(shellWindows.mainWindow, WM_CHAR, 27, 0);
  Pump(200);
  EXPECT_EQ(0, AnimationPlaying(ANIMATION_PLAY_ANY));
  access = LookAtBook();
  EXPECT_TRUE(access.viewEnabled);
  EXPECT_TRUE(access.buttonsEnabled);
  HWND view = GetDlgItem(shellWindows.mainWindow, 1000 + shell.currentMode);
  EXPECT_TRUE(GetFocus() == view || IsChild(view, GetFocus())) << "the focus is back in the view";
}

TEST_F(AnimationBoxTest, WithNeitherBoxNorScreenItIsLoadedAndNotPlayed) {
  ASSERT_TRUE(StartWith(SpriteAnimation(0, 40, 20)));
  Pump(200);
  EXPECT_EQ(nullptr, Box());
  EXPECT_EQ(0, AnimationPlaying(ANIMATION_PLAY_ANY));
  EXPECT_EQ(1, startupAnimation.animationActive);
  EXPECT_NE(nullptr, LoadedAnimationHeader());
  EXPECT_TRUE(LookAtBook().viewEnabled);
}

// The choice: the width of the loaded animation tells which number played.

}  // namespace
