/*
 * Computes how a sprite or difference animation moves on from tick to tick, without drawing
 * anything. The step clock reports whether a tick draws, begins a step or ends the animation; it
 * reads the tick count but leaves counting to its caller. Objects live in one shared array, so
 * what a take-over or cel change writes stays there for later steps. The difference clock needs
 * its two functions called in turn: one names the event, the other counts the frame once it has
 * been shown.
 */
#include "animation/sprite_motion.h"

#include <algorithm>
#include <cstdlib>

SpriteTickEvent AdvanceSpriteClock(const AnimationData& data, SpriteClock& clock) {
  const int steps = static_cast<int>(data.steps.size());
  if (clock.step < steps && clock.tick >= AtLeastOne(data.steps[clock.step].duration)) {
    clock.tick = 0;
    ++clock.step;
    // A step with ASF_CONTINUE leaves restoreStep on an earlier step, so a run of continued steps
    // keeps pointing at the one that began it.
    if (clock.step < steps && !(data.steps[clock.step].stepFlags & ASF_CONTINUE))
      clock.restoreStep = clock.step;
  }
  // A tick of 0 means a step has just been entered or, past the last index, that none is left.
  if (clock.tick != 0) return STE_DRAW;
  return clock.step >= steps ? STE_END : STE_BEGIN;
}

int DurationFromMotion(uint16_t stepFlags, const AnimObject& o, int screenWidth, int screenHeight) {
  // Bounds are worked out in int: the 16-bit fields cannot overflow it.
  int h = 32767;
  // An axis without motion or without a flag keeps 32767, so the minimum below is decided by the
  // other axis.
  if (o.dx != 0) {
    // With x 10, width 20 and dx -4 this is 1 - 30 / -4 = 8: after 7 ticks the right edge is at 2,
    // after 8 at -2.
    if (stepFlags & ASF_UNTILLEFT)
      h = 1 - (o.x + o.width) / o.dx;
    else if (stepFlags & ASF_UNTILRIGHT)
      h = (screenWidth - o.x) / o.dx + 1;
    // Motion away from the named side gives a negative bound, which would otherwise win the
    // minimum.
    if (h < 0) h = 1;
  }
  int v = 32767;
  if (o.dy != 0) {
    if (stepFlags & ASF_UNTILTOP)
      v = 1 - (o.y + o.height) / o.dy;
    else if (stepFlags & ASF_UNTILBOTTOM)
      v = (screenHeight - o.y) / o.dy + 1;
    if (v < 0) v = 1;
  }
  // A bound of 0 would never be reached by a tick count that starts at 1.
  return AtLeastOne(std::min(h, v));
}

void ApplyTakeOver(AnimationData& data, int step) {
  if (step < 0 || step >= static_cast<int>(data.steps.size())) return;
  const AnimStep& s = data.steps[step];
  // Objects are handled in list order, so one whose source stands earlier in the same step takes
  // the values already updated.
  for (int i = 0; i < s.objectCount; ++i) {
    AnimObject& o = data.objects[s.objects[i]];
    if (!(o.objectFlags & AOF_TAKEANY)) continue;
    // The reader has checked that every source names an object of its step's list.
    const AnimStep& from = data.steps[o.sourceStep];
    const AnimObject& src = data.objects[from.objects[o.sourcePosition]];
    if (&src == &o) continue;
    if (o.objectFlags & AOF_TAKEPOS) {
      o.x = src.x;
      o.y = src.y;
    }
    if (o.objectFlags & AOF_TAKESIZE) {
      o.width = src.width;
      o.height = src.height;
    }
    if (o.objectFlags & AOF_TAKEMOVE) {
      o.dx = src.dx;
      o.dy = src.dy;
    }
    if (o.objectFlags & AOF_TAKESAVE) o.saveUnder = src.saveUnder;
    if (o.objectFlags & AOF_TAKECELS) {
      o.celCount = src.celCount;
      o.ticksPerCel = src.ticksPerCel;
      o.celCountdown = src.celCountdown;
      o.currentCel = src.currentCel;
      // Entries beyond celCount keep their old pictures; CurrentCelPicture does not read them.
      std::copy_n(src.cels.begin(), src.celCount, o.cels.begin());
    }
  }
}

void AdvanceCel(AnimObject& o) {
  if (o.celCount <= 1) return;
  // With 3 ticks per cel, the countdown goes 3, 2, 1 and the third call changes the cel and
  // reloads it. A countdown already at 0 changes the cel at once.
  if (o.celCountdown > 0) --o.celCountdown;
  if (o.celCountdown == 0) {
    o.currentCel = static_cast<uint8_t>((o.currentCel + 1) % o.celCount);
    o.celCountdown = static_cast<uint8_t>(AtLeastOne(o.ticksPerCel));
  }
}

int CurrentCelPicture(const AnimObject& o) {
  if (o.celCount == 0 || o.currentCel >= o.celCount) return -1;
  return o.cels[o.currentCel];
}

MoveStrips StripsOfMove(int width, int height, int dx, int dy) {
  MoveStrips m;
  // An empty object yields no strips; without this test a width of 0 would count as disjoint even
  // when nothing moves.
  if (width <= 0 || height <= 0) return m;
  // For a 10 by 8 object moved by (3, -2), the restored strips are {0,0,3,8} and {0,6,10,2}, the
  // captured ones {7,0,3,8} and {0,0,10,2}. The strips of a diagonal move share a corner.
  if (std::abs(dx) >= width || std::abs(dy) >= height) {
    m.disjoint = 1;
    m.restore[m.restoreCount++] = {0, 0, width, height};
    m.capture[m.captureCount++] = {0, 0, width, height};
    return m;
  }
  // Columns: the old place's left edge is left behind when moving right, and so on.
  if (dx > 0) {
    m.restore[m.restoreCount++] = {0, 0, dx, height};
    m.capture[m.captureCount++] = {width - dx, 0, dx, height};
  } else if (dx < 0) {
    m.restore[m.restoreCount++] = {width + dx, 0, -dx, height};
    m.capture[m.captureCount++] = {0, 0, -dx, height};
  }
  if (dy > 0) {
    m.restore[m.restoreCount++] = {0, 0, width, dy};
    m.capture[m.captureCount++] = {0, height - dy, width, dy};
  } else if (dy < 0) {
    m.restore[m.restoreCount++] = {0, height + dy, width, -dy};
    m.capture[m.captureCount++] = {0, 0, width, -dy};
  }
  return m;
}

DiffTickEvent AdvanceDiffClock(DiffClock& clock, int stepCount) {
  // A wait of 3 gives three idle calls, while waitCount goes from 0 to 3; the fourth call goes on
  // to the next frame.
  if (clock.waitCount != -1 && clock.waitCount < clock.waitLimit) {
    ++clock.waitCount;
    return DTE_IDLE;
  }
  clock.waitCount = -1;
  if (clock.frame == 0) return DTE_FIRST;
  // stepCount includes the first frame: with 3, frames 1 and 2 apply records 0 and 1, and frame 3
  // ends.
  return clock.frame >= stepCount ? DTE_END : DTE_FRAME;
}

void FinishDiffFrame(DiffClock& clock, int wait) {
  if (wait > 0) {
    clock.waitCount = 0;
    clock.waitLimit = wait;
  }
  ++clock.frame;
}
