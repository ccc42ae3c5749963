// The loader and the player against a real window: animation files found through the
// profile of a current sample pack, loaded or refused with their messages, and played
// tick by tick into a window whose pixels are read back: a sprite where its step puts
// it and the screen restored behind it, masked and colour-keyed sprites' transparent
// pixels, the background and the restore on a stop, and patched difference frames.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "../../unit/animation/animation_fixture.h"
#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "base/string_source.h"
#include "base/window_messages.h"
#include "resources/caldesk_ids.h"
#include "support/sole_pack.h"
#include "support/temp_folder.h"
#include "themes/pack_table.h"

namespace {

using namespace animation_fixture;

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kRed = RGB(255, 0, 0);      // palette index 9
constexpr COLORREF kBlue = RGB(0, 0, 255);     // palette index 12
constexpr COLORREF kMagenta = RGB(255, 0, 255);  // palette index 13
constexpr uint8_t kRedIndex = 9, kBlueIndex = 12, kMagentaIndex = 13, kWhiteIndex = 15;

std::string captured;
int CaptureMessage(const char* text) {
  captured = text;
  return 1;
}

class AnimationPlayerTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(pack_.Install("sample_alpha.dll", "Sample", folder_.File("vexlo.ini")));
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = L"AnimationTarget";
    RegisterClassW(&wc);
    target_ = CreateWindowExW(WS_EX_TOPMOST, L"AnimationTarget", L"", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(target_, nullptr);
    UpdateWindow(target_);
    // A white window with a black bar at x 20..23, for the sprites to pass over.
    HDC dc = GetDC(target_);
    RECT all{0, 0, 120, 80}, bar{20, 0, 24, 80};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    ReleaseDC(target_, dc);
    InstallMessageReporter(CaptureMessage);
    captured.clear();
  }

  void TearDown() override {
    StopAnimation();
    if (target_) DestroyWindow(target_);
    pack_.Restore();
    InstallMessageReporter(nullptr);
    ClearPendingMessage();
  }

  std::string Write(const char* name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder_.File(name);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  int Load(const std::vector<uint8_t>& bytes) { return LoadAnimation(Write("a.ani", bytes).c_str()); }

  COLORREF Pixel(int x, int y) {
    HDC dc = GetDC(target_);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(target_, dc);
    return c;
  }

  void SpriteTick() { ANIMATIONTIMERFUNC(target_, WM_TIMER, ANIMATION_TIMER_ID, 0); }
  void DiffTick() { DIFFTIMERFUNC(target_, WM_TIMER, ANIMATION_TIMER_ID, 0); }

  // 1 when MWM_ANIMDONE waits for the target (taken from the queue).
  int Done() {
    MSG msg;
    return PeekMessageW(&msg, target_, MWM_ANIMDONE, MWM_ANIMDONE, PM_REMOVE) ? 1 : 0;
  }

  static Sprite OneSprite(uint8_t fill, int16_t dx, uint16_t duration) {
    Sprite s;
    s.header.tag = "SAMPLEPK";
    s.header.x = 10;
    s.header.y = 10;
    s.header.width = 100;
    s.header.height = 60;
    s.objects[0].dx = dx;
    s.steps[0].duration = duration;
    s.steps[0].period = 10;
    s.pictures[0].picture = Pic(4, 4);
    s.pictures[0].picture.fill = fill;
    return s;
  }

  TempFolder folder_;
  SolePack pack_;
  HWND target_ = nullptr;
};

TEST_F(AnimationPlayerTest, SpriteMovesByItsStepAndTheScreenBehindItComesBack) {
  ASSERT_EQ(Load(Build(OneSprite(kRedIndex, 4, 5))), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_DIRECT), 1);
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_BOX), 0);
  // Each tick moves the sprite 4 pixels right before drawing it: after tick k it covers
  // x = 10 + 4k .. 13 + 4k.
  SpriteTick();
  EXPECT_EQ(Pixel(14, 10), kRed);
  EXPECT_EQ(Pixel(17, 13), kRed);
  EXPECT_EQ(Pixel(13, 10), kWhite);
  EXPECT_EQ(Pixel(18, 10), kWhite);
  SpriteTick();
  SpriteTick();  // over the bar: 22..25
  EXPECT_EQ(Pixel(21, 11), kBlack);
  EXPECT_EQ(Pixel(22, 11), kRed);
  EXPECT_EQ(Pixel(25, 11), kRed);
  SpriteTick();
  SpriteTick();  // past it: 30..33, and the bar is whole again
  EXPECT_EQ(Pixel(30, 12), kRed);
  for (int x = 20; x < 24; ++x) EXPECT_EQ(Pixel(x, 11), kBlack) << x;
  for (int x = 24; x < 30; ++x) EXPECT_EQ(Pixel(x, 11), kWhite) << x;
  EXPECT_EQ(Done(), 0);
  // The step has run its five ticks: the next one ends the animation.
  SpriteTick();
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_ANY), 0);
  EXPECT_EQ(Done(), 1);
  EXPECT_EQ(LoadedAnimationHeader(), nullptr);
  // A tick that was already queued does nothing now.
  SpriteTick();
  EXPECT_EQ(Done(), 0);
}

TEST_F(AnimationPlayerTest, MaskedAndColourKeyedSpritesLetTheBackgroundThrough) {
  // Over the bar (x 20..23): the left column of each picture is transparent.
  std::vector<uint8_t> pixels(16, kRedIndex), mask(16, 0);
  for (int y = 0; y < 4; ++y) {
    mask[y * 4] = 1;
    pixels[y * 4] = kMagentaIndex;
  }
  for (const uint8_t flags : {uint8_t{APF_MASKED}, uint8_t{APF_MASKED | APF_COLORKEY}}) {
    Sprite s = OneSprite(kRedIndex, 0, 2);
    s.header.x = 20;
    s.objects[0].x = 0;
    s.pictures[0].pictureFlags = flags;
    s.pictures[0].keyColor = kMagenta;
    s.pictures[0].picture.pixels = pixels;
    s.pictures[0].mask = mask;
    ASSERT_EQ(Load(Build(s)), 1) << int(flags);
    ASSERT_EQ(PlayAnimation(target_), 1);
    SpriteTick();
    for (int y = 10; y < 14; ++y) {
      EXPECT_EQ(Pixel(20, y), kBlack) << int(flags) << " transparent at y " << y;
      EXPECT_EQ(Pixel(21, y), kRed) << int(flags);
      EXPECT_EQ(Pixel(23, y), kRed) << int(flags);
    }
    StopAnimation();
    EXPECT_EQ(Done(), 1);
    // Stopped: the screen under the sprite is back.
    EXPECT_EQ(Pixel(21, 11), kBlack);
    EXPECT_EQ(Pixel(24, 11), kWhite);
  }
}

TEST_F(AnimationPlayerTest, StopRestoresTheBackgroundAndTheRestoreStepsObjects) {
  Sprite s = OneSprite(kRedIndex, 2, 10);
  s.background = Pic(30, 20);
  s.background->fill = kBlueIndex;
  s.header.bgX = 40;
  s.header.bgY = 5;
  ASSERT_EQ(Load(Build(s)), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  SpriteTick();
  SpriteTick();
  EXPECT_EQ(Pixel(50, 15), kBlue);  // the background at (10 + 40, 10 + 5)
  EXPECT_EQ(Pixel(14, 10), kRed);   // the sprite at 14..17
  StopAnimation();
  EXPECT_EQ(Done(), 1);
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_ANY), 0);
  EXPECT_EQ(Pixel(50, 15), kWhite);
  EXPECT_EQ(Pixel(79, 34), kWhite);
  EXPECT_EQ(Pixel(14, 10), kWhite);
  EXPECT_EQ(Pixel(21, 12), kBlack);
}

TEST_F(AnimationPlayerTest, DifferenceFramesArePatchedIntoTheirRows) {
  Diff d;
  d.header.tag = "SAMPLEPK";
  d.header.x = 30;
  d.header.y = 20;
  d.firstWait = 1;
  Frame bottomLeft;  // pixels 0..1 of the bottom row turn red
  bottomLeft.right = 2;
  bottomLeft.last = 1;
  bottomLeft.patches = {P(0, {0x99})};
  Frame topRight;  // pixels 6..7 of the top row (row 3 from the bottom) turn blue
  topRight.left = 6;
  topRight.right = 8;
  topRight.first = 3;
  topRight.last = 4;
  topRight.patches = {P(3 * 4 + 3, {0xCC})};
  d.frames = {bottomLeft, topRight};
  ASSERT_EQ(Load(Build(d)), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  DiffTick();  // the first frame, all white, over the bar at x 20..23 and beside it
  for (int x = 30; x < 38; ++x) EXPECT_EQ(Pixel(x, 20), kWhite) << x;
  EXPECT_EQ(Pixel(38, 20), kWhite);
  DiffTick();  // the first frame's extra tick
  EXPECT_EQ(Pixel(30, 23), kWhite);
  DiffTick();
  EXPECT_EQ(Pixel(30, 23), kRed);
  EXPECT_EQ(Pixel(31, 23), kRed);
  EXPECT_EQ(Pixel(32, 23), kWhite);
  EXPECT_EQ(Pixel(36, 20), kWhite);
  DiffTick();
  EXPECT_EQ(Pixel(36, 20), kBlue);
  EXPECT_EQ(Pixel(37, 20), kBlue);
  EXPECT_EQ(Pixel(35, 20), kWhite);
  EXPECT_EQ(Pixel(30, 23), kRed);
  EXPECT_EQ(Done(), 0);
  DiffTick();
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_ANY), 0);
  EXPECT_EQ(Done(), 1);
}

// The cursor's display count, read without changing it.
int CursorCount() {
  ShowCursor(FALSE);
  return ShowCursor(TRUE);
}

TEST_F(AnimationPlayerTest, EveryEndKillsTheTimerRepaintsAndGivesTheCursorBack) {
  const int cursor = CursorCount();
  for (int stop = 0; stop < 2; ++stop) {
    ASSERT_EQ(Load(Build(OneSprite(kRedIndex, 1, 2))), 1);
    ASSERT_EQ(PlayAnimation(target_), 1);
    ValidateRect(target_, nullptr);
    SpriteTick();
    EXPECT_EQ(CursorCount(), cursor - 1) << "hidden while it plays";
    if (stop) {
      StopAnimation();
    } else {
      SpriteTick();
      SpriteTick();
    }
    EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_ANY), 0) << stop;
    EXPECT_EQ(Done(), 1) << stop;
    EXPECT_FALSE(KillTimer(target_, ANIMATION_TIMER_ID)) << "the timer is gone " << stop;
    EXPECT_TRUE(GetUpdateRect(target_, nullptr, FALSE)) << "a repaint is due " << stop;
    EXPECT_EQ(CursorCount(), cursor) << stop;
  }
}

TEST_F(AnimationPlayerTest, StepsOfDurationZeroLastOneTickEach) {
  Sprite s = OneSprite(kRedIndex, 10, 0);
  s.steps.push_back(s.steps[0]);
  s.steps.push_back(s.steps[0]);
  ASSERT_EQ(Load(Build(s)), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  int ticks = 0;
  while (AnimationPlaying(ANIMATION_PLAY_ANY) && ticks < 10) {
    SpriteTick();
    ++ticks;
  }
  EXPECT_EQ(ticks, 4);  // three steps of one tick, and the tick that ends
  EXPECT_EQ(Done(), 1);
}

TEST_F(AnimationPlayerTest, AnEraserTakingAnObjectsSaveUnderWipesIt) {
  Sprite s = OneSprite(kRedIndex, 3, 2);
  Object eraser;
  eraser.objectFlags = AOF_ERASER | AOF_TAKESAVE | AOF_TAKEPOS | AOF_TAKESIZE;
  eraser.celCount = 0;
  eraser.cels.clear();
  s.objects.push_back(eraser);
  Step wipe;
  wipe.objects = {1};
  wipe.duration = 1;
  s.steps.push_back(wipe);
  Step hold;  // keeps the animation going after the wipe, drawing nothing
  hold.objects = {};
  hold.duration = 2;
  s.steps.push_back(hold);
  ASSERT_EQ(Load(Build(s)), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  SpriteTick();
  SpriteTick();  // the sprite at 16..19
  EXPECT_EQ(Pixel(16, 12), kRed);
  SpriteTick();  // the eraser puts back what was under it
  for (int x = 10; x < 24; ++x) EXPECT_EQ(Pixel(x, 12), x >= 20 ? kBlack : kWhite) << x;
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_ANY), 1);
}

TEST_F(AnimationPlayerTest, DissolvesEndWithTheWholePictureShown) {
  Sprite s = OneSprite(kRedIndex, 0, 1);
  s.objects[0].drawFlags = AODRAW_DISSOLVE;
  s.background = Pic(30, 20);
  s.background->fill = kBlueIndex;
  s.header.bgX = 40;
  s.header.flags = ANF_DISSOLVEBG;
  ASSERT_EQ(Load(Build(s)), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  SpriteTick();
  for (int y = 10; y < 30; y += 3)
    for (int x = 50; x < 80; x += 2) ASSERT_EQ(Pixel(x, y), kBlue) << x << "," << y;
  for (int y = 10; y < 14; ++y)
    for (int x = 10; x < 14; ++x) EXPECT_EQ(Pixel(x, y), kRed) << x << "," << y;
}

TEST_F(AnimationPlayerTest, ABoxAnimationIsClippedToItsRectangle) {
  Sprite s = OneSprite(kRedIndex, 0, 1);
  s.header.flags = ANF_INBOX;
  s.header.width = 2;  // the sprite is 4 wide: its right half lies outside
  ASSERT_EQ(Load(Build(s)), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_BOX), 1);
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_DIRECT), 0);
  SpriteTick();
  EXPECT_EQ(Pixel(10, 11), kRed);
  EXPECT_EQ(Pixel(11, 11), kRed);
  EXPECT_EQ(Pixel(12, 11), kWhite);
  EXPECT_EQ(Pixel(13, 11), kWhite);
}

TEST_F(AnimationPlayerTest, ATargetDestroyedUnderTheAnimationEndsIt) {
  ASSERT_EQ(Load(Build(OneSprite(kRedIndex, 1, 50))), 1);
  ASSERT_EQ(PlayAnimation(target_), 1);
  SpriteTick();
  DestroyWindow(target_);
  target_ = nullptr;
  EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_ANY), 0);
  EXPECT_EQ(StopAnimation(), 1);
  EXPECT_EQ(LoadedAnimationHeader(), nullptr);
}

TEST_F(AnimationPlayerTest, RefusedFilesReportTheirMessageAndLeaveNothingLoaded) {
  const std::string name = folder_.File("a.ani");
  const auto message = [&](uint16_t id) {
    char text[2048];
    std::snprintf(text, sizeof text, LookupString(id), name.c_str());
    return std::string(text);
  };
  Sprite wrongTag = OneSprite(kRedIndex, 0, 1);
  wrongTag.header.tag = "OTHERPK";
  Sprite newer = OneSprite(kRedIndex, 0, 1);
  newer.header.version = "01.11";
  Sprite older = OneSprite(kRedIndex, 0, 1);
  older.header.version = "00.99";
  Diff outside;
  outside.header.tag = "SAMPLEPK";
  Frame f;
  f.patches = {P(16, {1})};
  outside.frames = {f};
  std::vector<uint8_t> shortFile = Build(OneSprite(kRedIndex, 0, 1));
  shortFile.resize(900);
  const struct {
    const char* name;
    std::vector<uint8_t> file;
    uint16_t message;
  } cases[] = {
      {"wrong tag", Build(wrongTag), MSG_NOT_ANIMATION_FILE}, {"newer", Build(newer), MSG_ANIMATION_TOO_NEW},
      {"older", Build(older), MSG_ANIMATION_TOO_OLD},         {"patch outside", Build(outside), MSG_NOT_ANIMATION_FILE},
      {"cut short", shortFile, MSG_NOT_ANIMATION_FILE},
  };
  for (const auto& c : cases) {
    captured.clear();
    EXPECT_EQ(Load(c.file), 0) << c.name;
    EXPECT_EQ(captured, message(c.message)) << c.name;
    EXPECT_EQ(LoadedAnimationHeader(), nullptr) << c.name;
  }
  // A file that is not there fails without a message; playing nothing tells the target.
  captured.clear();
  EXPECT_EQ(LoadAnimation(folder_.File("missing.ani").c_str()), 0);
  EXPECT_EQ(captured, "");
  EXPECT_EQ(PlayAnimation(target_), 0);
  EXPECT_EQ(Done(), 1);
}

TEST_F(AnimationPlayerTest, FilesAreFoundThroughTheCurrentPacksSection) {
  std::ofstream(folder_.File("vexlo.ini"))
      << "[Theme Packs]\nPack0=Sample\n[Sample]\nMaster=x.dll\nAnimVGA4=anims\\four.ani\nAnimVGAS4=C:\\full\\s4.ani\n"
         "animvga2=two.ani\nAnimSVGA9=nine.ani\nAnimVGACR=credits.ani\n";
  char path[kAnimationPathCapacity] = {};
  ASSERT_EQ(FindAnimationFileForClass(4, ANIMATION_KIND_NUMBERED, 2, path, sizeof path), 1);
  EXPECT_EQ(std::string(path), folder_.File("anims\\four.ani"));
  ASSERT_EQ(FindAnimationFileForClass(4, ANIMATION_KIND_SECONDARY, 2, path, sizeof path), 1);
  EXPECT_EQ(std::string(path), "C:\\full\\s4.ani");
  ASSERT_EQ(FindAnimationFileForClass(0, ANIMATION_KIND_CREDITS, 2, path, sizeof path), 1);
  EXPECT_EQ(std::string(path), folder_.File("credits.ani"));
  // Class 3 finds its own key, and falls back to class 2 for the others; class 1 does not.
  ASSERT_EQ(FindAnimationFileForClass(9, ANIMATION_KIND_NUMBERED, 3, path, sizeof path), 1);
  EXPECT_EQ(std::string(path), folder_.File("nine.ani"));
  EXPECT_EQ(FindAnimationFileForClass(2, ANIMATION_KIND_NUMBERED, 3, path, sizeof path), 1);
  EXPECT_EQ(FindAnimationFileForClass(2, ANIMATION_KIND_NUMBERED, 1, path, sizeof path), 0);
  EXPECT_EQ(path[0], '\0');
  int numbers[100] = {};
  ASSERT_EQ(ListAnimationNumbers(numbers, 100, 2), 2);
  EXPECT_EQ(numbers[0], 2);
  EXPECT_EQ(numbers[1], 4);
  EXPECT_EQ(ListAnimationNumbers(numbers, 100, 3), 1);
  // Without a current pack there is no section to look in.
  themePacks.entries[0].library = nullptr;
  EXPECT_EQ(FindAnimationFileForClass(4, ANIMATION_KIND_NUMBERED, 2, path, sizeof path), 0);
  EXPECT_EQ(ListAnimationNumbers(numbers, 100, 2), 0);
}

}  // namespace
