#pragma once
// The arithmetic of the player, apart from any drawing: the step and tick clock of a
// sprite animation, the take-over of objects between steps, the duration of a step from
// its first object's motion, the strips a move uncovers and covers, the cel cycle, the
// frame clock of a difference animation and the eight dissolve patterns.
#include <array>
#include <cstdint>

#include "animation/animation_file.h"

// The dissolve patterns, pass 1 to 8: rows from the top, most significant bit leftmost.
// Each pass sets every bit of the pass before and more, the last one all 64.
constexpr int kDissolvePasses = 8;
constexpr std::array<std::array<uint8_t, 8>, kDissolvePasses> kDissolvePatterns = {{
    {0x40, 0x08, 0x20, 0x01, 0x08, 0x40, 0x10, 0x02},
    {0x44, 0x28, 0x22, 0x81, 0x28, 0x42, 0x14, 0x42},
    {0x64, 0x2A, 0x2A, 0x91, 0x29, 0x52, 0x94, 0x4A},
    {0x66, 0xAA, 0xAA, 0x95, 0xA9, 0x5A, 0x95, 0x5A},
    {0xD6, 0xAB, 0xEA, 0x97, 0xE9, 0x5E, 0xC5, 0x5B},
    {0xDD, 0xEB, 0xEB, 0xD7, 0xEB, 0xDE, 0xC7, 0x7B},
    {0xFD, 0xEF, 0xFB, 0xF7, 0xEF, 0xFE, 0xCF, 0xFB},
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
}};

// A count of ticks or milliseconds read from a file: 0 counts as 1, so no step lasts
// forever and no timer runs at 0.
constexpr int AtLeastOne(int value) { return value < 1 ? 1 : value; }

// The clock of a sprite animation.
struct SpriteClock {
  int step = 0;
  int tick = 0;         // ticks done in the step
  int restoreStep = 0;  // the last step started without ASF_CONTINUE
  int started = 0;      // some step has started
};

enum SpriteTickEvent : int {
  STE_DRAW = 0,   // go on drawing the current step
  STE_BEGIN = 1,  // the step clock.step begins
  STE_END = 2,    // the last step is over
};

// The first part of a tick: moves to the next step when the current one has run its
// duration (0 counting as 1) and says what the tick does.
SpriteTickEvent AdvanceSpriteClock(const AnimationData& data, SpriteClock& clock);

// The duration of a step with any ASF_UNTIL flag from its first object o on a screen of
// the given size: the ticks until o has left it on the named side; never below 1.
int DurationFromMotion(uint16_t stepFlags, const AnimObject& o, int screenWidth, int screenHeight);

// The take-over flags of the objects of step: each takes what its flags name from the
// object at its source position in its source step's list.
void ApplyTakeOver(AnimationData& data, int step);

// After a tick's drawing of o: counts its cel countdown down and moves to the next cel
// when it runs out (ticks per cel 0 counting as 1).
void AdvanceCel(AnimObject& o);
// The picture index of o's current cel, or -1 when it has none.
int CurrentCelPicture(const AnimObject& o);

// A rectangle relative to an object's corner.
struct StripRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// What moving an object of size (width, height) by (dx, dy) touches: the strips of the
// old place the new one no longer covers (relative to the old corner; they are restored
// from the save-under), and the strips of the new place the old one did not cover
// (relative to the new corner; they are captured into the save-under after it has been
// shifted by (-dx, -dy)). When the two places do not overlap, the whole old place is
// restored and the whole new place captured.
struct MoveStrips {
  int restoreCount = 0;
  std::array<StripRect, 2> restore{};
  int captureCount = 0;
  std::array<StripRect, 2> capture{};
  int disjoint = 0;
};
MoveStrips StripsOfMove(int width, int height, int dx, int dy);

// The clock of a difference animation.
struct DiffClock {
  int frame = 0;       // frames shown
  int waitCount = -1;  // extra ticks waited, -1 when not waiting
  int waitLimit = 0;
};

enum DiffTickEvent : int {
  DTE_IDLE = 0,   // an extra tick of a frame's wait
  DTE_FIRST = 1,  // show the first frame
  DTE_FRAME = 2,  // apply frame record clock.frame - 1
  DTE_END = 3,    // every frame has been shown
};

DiffTickEvent AdvanceDiffClock(DiffClock& clock, int stepCount);
// After a frame was shown: its extra wait starts and the frame is counted.
void FinishDiffFrame(DiffClock& clock, int wait);
