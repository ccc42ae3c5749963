// The player's arithmetic: the step and tick clock, durations from motion, take-over,
// the cel cycle, the strips of a move, the difference frame clock and the dissolve
// patterns.
#include "animation/sprite_motion.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <vector>

namespace {

// All steps share one object, and an empty list gives an animation without steps, whose first tick
// is already the end.
AnimationData Steps(std::vector<std::pair<uint16_t, uint16_t>> durationsAndFlags) {
  AnimationData d;
  d.objects.resize(1);
  for (auto [duration, flags] : durationsAndFlags) {
    AnimStep s;
    s.duration = duration;
    s.stepFlags = flags;
    s.objectCount = 1;
    d.steps.push_back(s);
  }
  return d;
}

// Runs the clock as the timer does; the step each drawing tick draws, -1 for a tick that
// ends the animation.
std::vector<int> RunClock(const AnimationData& d, int ticks, std::vector<int>* restoreSteps = nullptr) {
  SpriteClock clock;
  std::vector<int> drawn;
  for (int k = 0; k < ticks; ++k) {
    const SpriteTickEvent e = AdvanceSpriteClock(d, clock);
    // The end is tested before the tick is counted, so the closing tick adds -1 instead of a step,
    // and ticks is merely an upper limit on the run.
    if (e == STE_END) {
      drawn.push_back(-1);
      break;
    }
    // Counting a drawn tick is the caller's part; the next AdvanceSpriteClock needs the new count
    // to see when a step's duration is used up.
    ++clock.tick;
    drawn.push_back(clock.step);
    if (restoreSteps) restoreSteps->push_back(clock.restoreStep);
  }
  return drawn;
}

TEST(SpriteClock, EachStepRunsItsDurationThenTheAnimationEnds) {
  // Durations 3, 1 and 2 draw step 0 three times, step 1 once and step 2 twice, and the seventh
  // tick is the end.
  EXPECT_EQ(RunClock(Steps({{3, 0}, {1, 0}, {2, 0}}), 20), (std::vector<int>{0, 0, 0, 1, 2, 2, -1}));
  EXPECT_EQ(RunClock(Steps({}), 5), (std::vector<int>{-1}));
}

TEST(SpriteClock, ADurationOfZeroCountsAsOne) {
  EXPECT_EQ(RunClock(Steps({{0, 0}, {0, 0}, {2, 0}}), 20), (std::vector<int>{0, 1, 2, 2, -1}));
}

TEST(SpriteClock, RestoreStepIsTheLastStepStartedWithoutContinue) {
  std::vector<int> restore;
  // Step 1 continues, so it keeps restore step 0; step 2 starts without the flag and becomes the
  // restore step, which step 3 then keeps for both of its ticks.
  RunClock(Steps({{1, 0}, {1, ASF_CONTINUE}, {1, 0}, {2, ASF_CONTINUE}}), 20, &restore);
  EXPECT_EQ(restore, (std::vector<int>{0, 0, 2, 2, 2}));
}

TEST(SpriteClock, ABeginningStepIsReportedOncePerStep) {
  const AnimationData d = Steps({{2, 0}, {1, 0}});
  SpriteClock clock;
  std::vector<int> events;
  for (int k = 0; k < 4; ++k) {
    events.push_back(AdvanceSpriteClock(d, clock));
    ++clock.tick;
  }
  // The first step lasts two ticks, so its second one is a plain draw; the one-tick step begins
  // and the tick after it ends the animation.
  EXPECT_EQ(events, (std::vector<int>{STE_BEGIN, STE_DRAW, STE_BEGIN, STE_END}));
}

TEST(DurationFromMotion, TicksUntilTheFirstObjectHasLeft) {
  const auto obj = [](int16_t x, int16_t y, int16_t w, int16_t h, int16_t dx, int16_t dy) {
    AnimObject o;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    o.dx = dx;
    o.dy = dy;
    return o;
  };
  // The duration is the distance until the object is wholly outside, divided by the speed and
  // rounded down, plus 1. To the left that distance is x plus width: (100 + 50) / 10 + 1 = 16.
  // With two flags the smaller bound wins: right gives 640 / 4 + 1 = 161, bottom gives 80 / 20 + 1
  // = 5. Motion away from the flagged side gives 1 - 150 / 10 = -14, raised to 1, and no motion
  // towards it gives 32767.
  const struct {
    const char* name;
    uint16_t flags;
    AnimObject o;
    int duration;
  } cases[] = {
      {"left", ASF_UNTILLEFT, obj(100, 0, 50, 10, -10, 0), 16},
      {"right", ASF_UNTILRIGHT, obj(100, 0, 50, 10, 10, 0), (640 - 100) / 10 + 1},
      {"top", ASF_UNTILTOP, obj(0, 200, 10, 40, 0, -8), 1 - 240 / -8},
      {"bottom", ASF_UNTILBOTTOM, obj(0, 200, 10, 40, 0, 7), (480 - 200) / 7 + 1},
      {"the nearer of two sides", ASF_UNTILRIGHT | ASF_UNTILBOTTOM, obj(0, 400, 10, 10, 4, 20), 5},
      {"left flag moving right is never below 1", ASF_UNTILLEFT, obj(100, 0, 50, 10, 10, 0), 1},
      {"a bound of 0 counts as 1", ASF_UNTILLEFT, obj(0, 0, 10, 10, 10, 0), 1},
      {"no motion on the flagged side", ASF_UNTILLEFT, obj(0, 0, 10, 10, 0, 5), 32767},
      {"the vertical bound alone", ASF_UNTILTOP, obj(0, 30, 10, 10, 3, -4), 11},
  };
  for (const auto& c : cases) EXPECT_EQ(DurationFromMotion(c.flags, c.o, 640, 480), c.duration) << c.name;
}

TEST(TakeOver, EachFlagTakesItsFieldsFromTheSource) {
  AnimationData d;
  d.objects.resize(3);
  AnimObject& src = d.objects[0];
  src.x = 11;
  src.y = 12;
  src.width = 13;
  src.height = 14;
  src.dx = 15;
  src.dy = 16;
  src.saveUnder = 4;
  src.celCount = 3;
  src.ticksPerCel = 2;
  src.celCountdown = 1;
  src.currentCel = 2;
  // The 99 lies beyond the celCount of 3, so it must not be taken over; the last value checked for
  // object 2 is therefore 0.
  src.cels = {7, 8, 9, 99};
  AnimStep s0;
  s0.objectCount = 1;
  s0.objects[0] = 0;
  AnimStep s1;
  s1.objectCount = 2;
  s1.objects[0] = 1;
  s1.objects[1] = 2;
  d.steps = {s0, s1};
  d.objects[1].objectFlags = AOF_TAKEPOS | AOF_TAKEMOVE;
  d.objects[2].objectFlags = AOF_TAKESIZE | AOF_TAKESAVE | AOF_TAKECELS;
  // Both objects of step 1 take from object 0, the one object of step 0.
  ApplyTakeOver(d, 1);
  const AnimObject& a = d.objects[1];
  // Position and motion come from the source, while the size, save-under and cel count that were
  // not flagged keep their defaults, -1 for the save-under.
  EXPECT_EQ((std::vector<int>{a.x, a.y, a.dx, a.dy, a.width, a.height, a.saveUnder, a.celCount}),
            (std::vector<int>{11, 12, 15, 16, 0, 0, -1, 0}));
  const AnimObject& b = d.objects[2];
  // The countdown and the current cel are taken along with the pictures, so the cycle goes on from
  // where the source stood instead of starting again.
  EXPECT_EQ((std::vector<int>{b.x, b.dx, b.width, b.height, b.saveUnder, b.celCount, b.ticksPerCel,
                              b.celCountdown, b.currentCel, b.cels[0], b.cels[2], b.cels[3]}),
            (std::vector<int>{0, 0, 13, 14, 4, 3, 2, 1, 2, 7, 9, 0}));
}

TEST(CelCycle, CelsAdvanceEveryTicksPerCelAndWrap) {
  AnimObject o;
  o.celCount = 3;
  o.ticksPerCel = 2;
  o.celCountdown = 2;
  std::vector<int> cels;
  for (int k = 0; k < 7; ++k) {
    AdvanceCel(o);
    cels.push_back(o.currentCel);
  }
  // The countdown of 2 leaves cel 0 in place for one call; the second call moves on and reloads
  // the countdown, so each later cel lasts two calls before cel 2 wraps to 0.
  EXPECT_EQ(cels, (std::vector<int>{0, 1, 1, 2, 2, 0, 0}));
  // Ticks per cel of 0, and a countdown of 0 from the file, count as 1.
  AnimObject quick;
  quick.celCount = 2;
  cels.clear();
  for (int k = 0; k < 4; ++k) {
    AdvanceCel(quick);
    cels.push_back(quick.currentCel);
  }
  EXPECT_EQ(cels, (std::vector<int>{1, 0, 1, 0}));
  AnimObject none;
  EXPECT_EQ(CurrentCelPicture(none), -1);
}

// A pixel model of the screen: the save-under, kept up by the strips of each move,
// must always hold exactly the background under the object, and the screen outside
// the object must always be the background again.
TEST(MoveStrips, SaveUnderStaysTheBackgroundUnderTheObjectForEveryMove) {
  // The moves reach past the object's size on both axes (6 against 5, 5 against 4), so overlapping
  // and disjoint moves are both covered. Starting at 17,13, two moves keep the object between
  // columns 5 and 33 and rows 3 and 26, so no index leaves the 40 by 30 screen.
  constexpr int W = 40, H = 30, w = 5, h = 4;
  // Each pixel has a value of its own, so one restored to the wrong place is noticed, and none
  // equals the marks -1 and -2.
  const auto background = [](int x, int y) { return 1000 + y * W + x; };
  constexpr int kObject = -1;
  for (int dx = -6; dx <= 6; ++dx)
    for (int dy = -5; dy <= 5; ++dy) {
      std::vector<int> screen(W * H);
      for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) screen[y * W + x] = background(x, y);
      int X = 17, Y = 13;
      std::vector<int> save(w * h);
      for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) save[v * w + u] = screen[(Y + v) * W + X + u];
      const auto draw = [&] {
        for (int v = 0; v < h; ++v)
          for (int u = 0; u < w; ++u) screen[(Y + v) * W + X + u] = kObject;
      };
      draw();
      // The second move starts from a save-under made by the strips themselves, so an error left
      // by the first is carried on and found.
      for (int move = 0; move < 2; ++move) {
        const MoveStrips m = StripsOfMove(w, h, dx, dy);
        // Restore strips are relative to the old position and read the old save-under, so they
        // must run before the shift and before X and Y change.
        for (int k = 0; k < m.restoreCount; ++k) {
          const StripRect r = m.restore[k];
          for (int v = r.y; v < r.y + r.height; ++v)
            for (int u = r.x; u < r.x + r.width; ++u) screen[(Y + v) * W + X + u] = save[v * w + u];
        }
        // Pixels that neither the shift nor a capture strip fills stay -2 and fail the comparison
        // below.
        std::vector<int> shifted(w * h, -2);
        // What lay under u + dx in the old place lies under u in the new one. For dx = 2, columns
        // 0 to 2 come from old columns 2 to 4, and columns 3 and 4 are left to the capture strips.
        if (!m.disjoint)
          for (int v = 0; v < h; ++v)
            for (int u = 0; u < w; ++u)
              if (u + dx >= 0 && u + dx < w && v + dy >= 0 && v + dy < h) shifted[v * w + u] = save[(v + dy) * w + u + dx];
        save = shifted;
        X += dx;
        Y += dy;
        // Capture strips are relative to the new position and must be read before the object is
        // drawn there. The overlap still shows the object, so a strip reaching into it would save
        // -1 as background.
        for (int k = 0; k < m.captureCount; ++k) {
          const StripRect r = m.capture[k];
          for (int v = r.y; v < r.y + r.height; ++v)
            for (int u = r.x; u < r.x + r.width; ++u) save[v * w + u] = screen[(Y + v) * W + X + u];
        }
        for (int v = 0; v < h; ++v)
          for (int u = 0; u < w; ++u)
            ASSERT_EQ(save[v * w + u], background(X + u, Y + v)) << dx << "," << dy << " at " << u << "," << v;
        draw();
        for (int y = 0; y < H; ++y) {
          for (int x = 0; x < W; ++x) {
            if (x < X || x >= X + w || y < Y || y >= Y + h) {
              ASSERT_EQ(screen[y * W + x], background(x, y)) << dx << "," << dy << " at " << x << "," << y;
            }
          }
        }
      }
    }
}

TEST(DiffClock, FramesWithTheirExtraTicksAndTheEnd) {
  // Three frames: the first waits 2 extra ticks, the second none, the third 1.
  const int waits[] = {2, 0, 1};
  DiffClock clock;
  std::vector<int> events;
  for (int k = 0; k < 12; ++k) {
    const DiffTickEvent e = AdvanceDiffClock(clock, 3);
    events.push_back(e);
    if (e == DTE_END) break;
    // A drawn frame hands its own wait to the clock; idle ticks must not, or the wait would start
    // again. Here the waits of 2, 0 and 1 give two idle ticks, none, and one before the end.
    if (e != DTE_IDLE) FinishDiffFrame(clock, waits[clock.frame]);
  }
  EXPECT_EQ(events, (std::vector<int>{DTE_FIRST, DTE_IDLE, DTE_IDLE, DTE_FRAME, DTE_FRAME, DTE_IDLE, DTE_END}));
}

TEST(DiffClock, OneFrameEndsAtTheTickAfterItsWait) {
  for (int wait : {0, 3}) {
    DiffClock clock;
    ASSERT_EQ(AdvanceDiffClock(clock, 1), DTE_FIRST);
    FinishDiffFrame(clock, wait);
    for (int k = 0; k < wait; ++k) EXPECT_EQ(AdvanceDiffClock(clock, 1), DTE_IDLE);
    EXPECT_EQ(AdvanceDiffClock(clock, 1), DTE_END);
  }
}

// Each pass copies the picture where its pattern is set onto what the passes before left,
// so the picture shows where any pass so far was set: that area grows with every pass
// and the last pass leaves the whole picture.
TEST(Dissolve, EveryPassShowsMoreOfThePictureAndTheLastShowsAll) {
  const int expected[kDissolvePasses] = {8, 16, 24, 32, 39, 47, 55, 64};
  std::array<uint8_t, 8> shown{};
  int before = 0;
  for (int pass = 0; pass < kDissolvePasses; ++pass) {
    int bits = 0, union_bits = 0;
    for (int row = 0; row < 8; ++row) {
      bits += std::popcount(kDissolvePatterns[pass][row]);
      // The union stands for what is on the screen, since a pass need not contain the pixels of
      // the one before; its own bits are counted apart, out of 64.
      shown[row] |= kDissolvePatterns[pass][row];
      union_bits += std::popcount(shown[row]);
    }
    EXPECT_EQ(bits, expected[pass]) << "pass " << pass + 1;
    EXPECT_GT(union_bits, before) << "pass " << pass + 1;
    before = union_bits;
  }
  EXPECT_EQ(before, 64);
}

}  // namespace
