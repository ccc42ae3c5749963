/*
 * Creates real animated icon controls and watches the frame bitmaps that controls of one icon
 * share in eventIconBitmaps. Creating a control raises the icon's use count and loads the frames
 * it needs, AIM_STEP draws a frame and moves the position on, and destroying the last user frees
 * the bitmaps. The global shell.iconAnimation influences how many frames load, where a control
 * starts and what a repaint shows, so the tests set it before they create, step or repaint a
 * control. Drawing is checked by comparing screen pixels with those of the loaded bitmaps.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "controls/animicon.h"
#include "controls/controls_fixture.h"
#include "controls/event_icon_table.h"
#include "base/pending_message.h"
#include "base/shell_state.h"

namespace {

// These numbers index EventIconTable and eventIconBitmaps and also go into the low bits of the
// control's style.
constexpr int kGolf = 4, kMeeting = 3, kPhone = 5, kDine = 12;

class AnimIconTest : public ControlsWindowTest {
 protected:
  void SetUp() override {
    ControlsWindowTest::SetUp();
    savedShell = ::shell;
  }
  void TearDown() override {
    // This destroys the controls a test has left, for instance after a failed ASSERT. It must come
    // before the checks below, which expect that no bitmap is in use.
    ControlsWindowTest::TearDown();
    ::shell = savedShell;
    for (int icon = 0; icon < kEventIconCount; ++icon) {
      EXPECT_EQ(0, eventIconBitmaps[icon].useCount) << "icon " << icon << " still held";
      EXPECT_EQ(0, LoadedFrames(icon)) << "icon " << icon << " bitmaps left loaded";
    }
  }

  HWND Icon(DWORD iconStyle, int id = 1000, int x = 10, int y = 10) {
    // The size of 1 x 1 is a placeholder, as the control grows to the size of its bitmaps by
    // itself.
    return Create("animicon", WS_CHILD | WS_VISIBLE | iconStyle, x, y, 1, 1, id);
  }
  static int LoadedFrames(int icon) {
    int n = 0;
    for (IconBitmap b : eventIconBitmaps[icon].frameBitmaps) n += b != nullptr;
    return n;
  }
  // The result is an index into the icon's frameOrder, not a frame number.
  static int Position(HWND icon) { return GetWindowWord(icon, AIW_FRAME_POSITION); }
  // The frame has to be loaded when this is called, since the pixels are read from the shared
  // bitmap itself.
  static std::vector<uint32_t> Frame(int icon, int frame) {
    return BitmapPixels(static_cast<HBITMAP>(eventIconBitmaps[icon].frameBitmaps[frame]), 32, 32);
  }

  ShellState savedShell;  // the shell state before the test
};

TEST_F(AnimIconTest, ControlsOfOneIconShareItsBitmapsUntilTheLastGoes) {
  shell.iconAnimation = 1;
  HWND first = Icon(kGolf, 1000);
  ASSERT_NE(nullptr, first);
  const auto loaded = eventIconBitmaps[kGolf].frameBitmaps;
  HWND second = Icon(kGolf, 1001, 60);
  ASSERT_NE(nullptr, second);
  EXPECT_EQ(2, eventIconBitmaps[kGolf].useCount);
  EXPECT_EQ(loaded, eventIconBitmaps[kGolf].frameBitmaps) << "the second control loads nothing";
  EXPECT_EQ(17, LoadedFrames(kGolf));
  for (int k = 0; k < 17; ++k) {
    BITMAP size{};
    ASSERT_NE(0, GetObjectA(loaded[k], sizeof size, &size)) << "frame " << k;
    EXPECT_EQ(32, size.bmWidth);
    EXPECT_EQ(32, size.bmHeight);
  }

  DestroyWindow(first);
  EXPECT_EQ(1, eventIconBitmaps[kGolf].useCount);
  EXPECT_EQ(loaded, eventIconBitmaps[kGolf].frameBitmaps);

  DestroyWindow(second);
  EXPECT_EQ(0, eventIconBitmaps[kGolf].useCount);
  EXPECT_EQ(0, LoadedFrames(kGolf));
  BITMAP gone{};
  // GetObject returns 0 for a handle that no longer exists.
  EXPECT_EQ(0, GetObjectA(loaded[0], sizeof gone, &gone)) << "the bitmaps are deleted";
}

TEST_F(AnimIconTest, TheControlTakesTheSizeOfItsBitmapsAndStartsInsideItsOrder) {
  shell.iconAnimation = 1;
  for (int icon = 0; icon < kEventIconCount; ++icon) {
    HWND control = Icon(static_cast<DWORD>(icon));
    ASSERT_NE(nullptr, control);
    RECT client;
    GetClientRect(control, &client);
    EXPECT_EQ(32, client.right) << EventIconTable[icon].name;
    EXPECT_EQ(32, client.bottom) << EventIconTable[icon].name;
    // With animation on the starting position is not fixed, so the test only requires that it lies
    // inside the order.
    EXPECT_LT(Position(control), EventIconTable[icon].orderLength);
    DestroyWindow(control);
  }
}

TEST_F(AnimIconTest, ThePreferenceBitDecidesHowManyFramesLoad) {
  struct Case {
    DWORD style;
    int animation;
    int frames;
  };
  // One frame loads only if the preference bit is set and animation is off. Without the bit the
  // control gets all 17 frames whatever the setting.
  const Case cases[] = {
      {kGolf | AIS_PREFERENCE, 0, 1},
      {kGolf | AIS_PREFERENCE, 1, 17},
      {kGolf, 0, 17},
      {kGolf, 1, 17},
  };
  for (const Case& c : cases) {
    shell.iconAnimation = c.animation;
    HWND control = Icon(c.style);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(c.frames, LoadedFrames(kGolf)) << "style " << c.style << " animation " << c.animation;
    if (!c.animation) {
      // A control created with animation off starts at 0. With animation on the start may differ
      // and is not checked.
      EXPECT_EQ(0, Position(control));
    }
    DestroyWindow(control);
  }
}

TEST_F(AnimIconTest, AnIconLoadedWithOneFrameGetsAllOfThemForAControlThatNeedsThem) {
  shell.iconAnimation = 0;
  HWND editorIcon = Icon(kMeeting | AIS_PREFERENCE, 1000);
  ASSERT_EQ(1, LoadedFrames(kMeeting));
  HWND pageIcon = Icon(kMeeting, 1001, 60);
  // The second control lacks the preference bit, so the missing frames are added although
  // animation is still off and the icon was already in use.
  EXPECT_EQ(5, LoadedFrames(kMeeting));
  DestroyWindow(pageIcon);
  DestroyWindow(editorIcon);
}

TEST_F(AnimIconTest, StepsDrawTheFramesInTheIconsOrderAndWrapAround) {
  for (int icon : {kGolf, kMeeting, kPhone, kDine}) {
    SCOPED_TRACE(EventIconTable[icon].name);
    shell.iconAnimation = 1;
    HWND probe = Icon(static_cast<DWORD>(icon), 999, 200);
    ASSERT_NE(Frame(icon, 0), Frame(icon, 1)) << "frames must differ for the test to see steps";
    // The probe was there to have the frames loaded for the comparison. It goes before the control
    // under test is made, so that this one loads its bitmaps afresh.
    DestroyWindow(probe);
    shell.iconAnimation = 0;  // starts at position 0
    HWND control = Icon(static_cast<DWORD>(icon));
    ASSERT_NE(nullptr, control);
    ASSERT_EQ(0, Position(control));
    // Animation was off just for the creation, to get a known start. All frames are loaded all the
    // same, because the style has no preference bit.
    shell.iconAnimation = 1;
    const int length = EventIconTable[icon].orderLength;
    // One step more than the order is long, so that the return from the last position to 0 is seen
    // too.
    for (int step = 0; step <= length; ++step) {
      const int position = step % length;
      ASSERT_EQ(position, Position(control)) << "step " << step;
      SendMessageA(control, AIM_STEP, 0, 0);
      // A step draws the frame at the position it finds and then moves on, so the position read
      // before the step tells which frame to expect.
      EXPECT_EQ(Frame(icon, EventIconTable[icon].frameOrder[position]), CapturePixels(control, 32, 32))
          << "step " << step;
    }
    DestroyWindow(control);
  }
}

TEST_F(AnimIconTest, ARepaintShowsTheFrameTheNextStepDraws) {
  shell.iconAnimation = 0;
  HWND control = Icon(kGolf);
  shell.iconAnimation = 1;
  for (int step = 0; step < 12; ++step) SendMessageA(control, AIM_STEP, 0, 0);
  ASSERT_EQ(12, Position(control));
  // RDW_UPDATENOW paints before the call returns, so the capture below sees the result. The last
  // step drew position 11 while the repaint shows position 12.
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(Frame(kGolf, EventIconTable[kGolf].frameOrder[12]), CapturePixels(control, 32, 32));

  // With icon animation off the first frame is painted, whatever the position.
  shell.iconAnimation = 0;
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(Frame(kGolf, 0), CapturePixels(control, 32, 32));
  DestroyWindow(control);
}

TEST_F(AnimIconTest, AStepOnAFrameThatIsNotLoadedDoesNothing) {
  shell.iconAnimation = 0;
  HWND control = Icon(kPhone | AIS_PREFERENCE);
  ASSERT_EQ(1, LoadedFrames(kPhone));
  SetWindowWord(control, AIW_FRAME_POSITION, 8);  // frame 1
  shell.iconAnimation = 1;
  SendMessageA(control, AIM_STEP, 0, 0);
  // Only frame 0 is loaded, so the step has nothing to draw and must leave the position alone too.
  EXPECT_EQ(8, Position(control));
  DestroyWindow(control);
}

TEST_F(AnimIconTest, SetIconSwapsTheSharedBitmapsAndKeepsTheStyle) {
  shell.iconAnimation = 1;
  HWND control = Icon(kGolf | AIS_PREFERENCE);
  const DWORD before = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  EXPECT_EQ(0, SendMessageA(control, AIM_SETICON, kDine, 0));
  const DWORD after = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  // The high half holds the general window styles, which have to survive. The low half holds the
  // icon number and the preference bit.
  EXPECT_EQ(before & 0xFFFF0000u, after & 0xFFFF0000u);
  EXPECT_EQ(kDine | AIS_PREFERENCE, after & 0xFFFF);
  EXPECT_EQ(0, eventIconBitmaps[kGolf].useCount);
  EXPECT_EQ(0, LoadedFrames(kGolf));
  EXPECT_EQ(1, eventIconBitmaps[kDine].useCount);
  EXPECT_EQ(2, LoadedFrames(kDine));

  // Numbers beyond the table show icon 0.
  SendMessageA(control, AIM_SETICON, 13, 0);
  EXPECT_EQ(0, eventIconBitmaps[kDine].useCount);
  EXPECT_EQ(1, eventIconBitmaps[0].useCount);
  RedrawWindow(control, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(Frame(0, 0), CapturePixels(control, 32, 32));
  DestroyWindow(control);
}

TEST_F(AnimIconTest, MouseActionsGoToTheWindowUnderneath) {
  HWND control = Icon(kGolf, 1000, 100, 100);
  // The hit test takes screen coordinates. The parent's client area starts at 0, 0 of the screen,
  // so 116, 116 is the middle of a 32 pixel control placed at 100, 100.
  EXPECT_EQ(HTTRANSPARENT, SendMessageA(control, WM_NCHITTEST, 0, MAKELPARAM(116, 116)));
  POINT middle{16, 16};
  ClientToScreen(control, &middle);
  // WindowFromPoint passes over a window that answers HTTRANSPARENT and finds the one beneath it.
  EXPECT_EQ(parent, WindowFromPoint(middle));
  DestroyWindow(control);
}

}  // namespace
