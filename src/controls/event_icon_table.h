#pragma once
// The 13 event icons: their names, bitmaps and frame orders, and the frame bitmaps
// that every control showing an icon shares, loaded once per icon and counted.
#include <array>
#include <cstdint>

constexpr int kEventIconCount = 13;
constexpr int kMaxIconFrames = 17;
constexpr int kMaxFrameOrderLength = 25;

struct EventIconEntry {
  const char* name;
  uint16_t firstBitmap;  // frame k is the bitmap resource firstBitmap + k
  uint8_t frameCount;
  uint8_t orderLength;
  std::array<uint8_t, kMaxFrameOrderLength> frameOrder;  // frames in the order shown
};

// An event record's icon value is the index into this table.
inline constexpr std::array<EventIconEntry, kEventIconCount> EventIconTable = {{
    {"(none)", 2000, 1, 1, {0}},
    {"Lunch", 2100, 16, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"Trip", 2120, 16, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"Meeting", 2140, 5, 10, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}},
    {"Golf", 2160, 17, 25,
     {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"Phone", 2180, 3, 16, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 1, 2, 1, 2, 1, 2}},
    {"Errands", 2200, 16, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"Class", 2220, 16, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"Party", 2240, 17, 17, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    {"Sports", 2260, 8, 24,
     {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7}},
    {"Memo", 2280, 16, 16, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
    {"Med", 2300, 5, 15, {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},
    {"Dine", 2320, 2, 6, {0, 0, 0, 1, 1, 1}},
}};

// A frame bitmap as the platform hands it out (an HBITMAP in the program).
using IconBitmap = void*;

// The frames of one icon shared by the controls that hold it.
struct EventIconBitmaps {
  uint16_t useCount;  // controls holding the icon
  std::array<IconBitmap, kMaxIconFrames> frameBitmaps;  // null when not loaded
};

extern std::array<EventIconBitmaps, kEventIconCount> eventIconBitmaps;

// Loads and deletes frame bitmaps for the sharing below.
struct IconBitmapSource {
  void* context;
  IconBitmap (*load)(void* context, uint16_t resourceId);  // null when it fails
  void (*destroy)(void* context, IconBitmap bitmap);
};

// The table index of an icon number; numbers above 12 stand for icon 0.
int EventIconIndex(uint32_t iconNumber);

// How many frames a control needs: all of them, or only the first when the control
// follows the animation preference (preference nonzero) and animation is off.
int IconFramesWanted(int index, int preference, int iconAnimation);

// Makes the first framesWanted frames of the icon available and counts the caller as a
// holder. A frame already loaded by another holder is shared, not loaded again. When a
// load fails, the frames loaded by this call are deleted again, the pending message is
// MSG_INSUFFICIENT_MEMORY, the count is unchanged and the result 0; else 1.
int AcquireEventIcon(int index, int framesWanted, const IconBitmapSource& source);

// Drops one holder; the last one deletes every loaded frame of the icon.
void ReleaseEventIcon(int index, const IconBitmapSource& source);

// The bitmap of the frame shown at a position of the icon's frame order (null when that
// frame is not loaded). Positions outside the order stand for position 0.
IconBitmap EventIconFrameAt(int index, int position);

// The position after `position`, back to 0 after the last one.
int NextFramePosition(int index, int position);
