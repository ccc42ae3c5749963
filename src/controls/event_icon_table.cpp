/*
 * Shares the frame bitmaps of each icon among its holders by counting them. Acquiring loads the
 * frames still missing and raises the count; releasing lowers it and deletes the bitmaps when it
 * reaches zero, so each successful acquire needs one release. Lookup and stepping change nothing
 * shared, and treat an icon number or position out of range as 0.
 */
#include "controls/event_icon_table.h"

#include "base/pending_message.h"

std::array<EventIconBitmaps, kEventIconCount> eventIconBitmaps{};

namespace {

// Evaluated at compile time. It keeps frame lookups inside the bitmap array and order lengths
// above zero, so they can serve as divisors.
constexpr bool OrdersAreSound() {
  for (const EventIconEntry& e : EventIconTable) {
    if (e.frameCount < 1 || e.frameCount > kMaxIconFrames) return false;
    if (e.orderLength < 1 || e.orderLength > kMaxFrameOrderLength) return false;
    if (e.frameOrder[0] != 0) return false;
    for (int p = 0; p < e.orderLength; ++p) {
      if (e.frameOrder[p] >= e.frameCount) return false;
    }
  }
  return true;
}
static_assert(OrdersAreSound(), "every frame order starts at frame 0 and names existing frames");

int ClampPosition(int index, int position) {
  const int length = EventIconTable[index].orderLength;
  return position >= 0 && position < length ? position : 0;
}

}  // namespace

int EventIconIndex(uint32_t iconNumber) {
  // Negative numbers passed in through the unsigned cast become huge and so also give 0.
  return iconNumber < static_cast<uint32_t>(kEventIconCount) ? static_cast<int>(iconNumber) : 0;
}

int IconFramesWanted(int index, int preference, int iconAnimation) {
  index = EventIconIndex(static_cast<uint32_t>(index));
  return preference && !iconAnimation ? 1 : EventIconTable[index].frameCount;
}

int AcquireEventIcon(int index, int framesWanted, const IconBitmapSource& source) {
  index = EventIconIndex(static_cast<uint32_t>(index));
  const EventIconEntry& entry = EventIconTable[index];
  EventIconBitmaps& shared = eventIconBitmaps[index];
  const int wanted = framesWanted < 1 ? 1 : framesWanted > entry.frameCount ? entry.frameCount
                                                                             : framesWanted;
  // A holder that needs more frames than the ones loaded so far loads the missing
  // ones; otherwise an icon first loaded with one frame would never animate.
  std::array<bool, kMaxIconFrames> loadedHere{};
  for (int k = 0; k < wanted; ++k) {
    // When Trip has only frame 0 loaded, a holder wanting 16 frames loads just frames 1 to 15.
    if (shared.frameBitmaps[k]) continue;
    IconBitmap bitmap = source.load(source.context, static_cast<uint16_t>(entry.firstBitmap + k));
    if (!bitmap) {
      for (int j = 0; j < k; ++j) {
        // Frames that were there before belong to other holders and stay: if frame 0 was shared
        // and loading frame 3 fails, only 1 and 2 are deleted.
        if (!loadedHere[j]) continue;
        source.destroy(source.context, shared.frameBitmaps[j]);
        shared.frameBitmaps[j] = nullptr;
      }
      SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
      return 0;
    }
    shared.frameBitmaps[k] = bitmap;
    loadedHere[k] = true;
  }
  ++shared.useCount;
  return 1;
}

void ReleaseEventIcon(int index, const IconBitmapSource& source) {
  index = EventIconIndex(static_cast<uint32_t>(index));
  EventIconBitmaps& shared = eventIconBitmaps[index];
  // The test keeps the unsigned count from wrapping round to 65535.
  if (shared.useCount > 0) --shared.useCount;
  if (shared.useCount > 0) return;
  // Every loaded frame goes, whatever rule loaded it, so none outlives its last holder.
  for (IconBitmap& bitmap : shared.frameBitmaps) {
    if (!bitmap) continue;
    source.destroy(source.context, bitmap);
    bitmap = nullptr;
  }
}

IconBitmap EventIconFrameAt(int index, int position) {
  index = EventIconIndex(static_cast<uint32_t>(index));
  const EventIconEntry& entry = EventIconTable[index];
  return eventIconBitmaps[index].frameBitmaps[entry.frameOrder[ClampPosition(index, position)]];
}

int NextFramePosition(int index, int position) {
  index = EventIconIndex(static_cast<uint32_t>(index));
  // For Dine, with 6 positions, 5 wraps to 0, while an invalid 9 counts as 0 and gives 1.
  const int next = ClampPosition(index, position) + 1;
  return next == EventIconTable[index].orderLength ? 0 : next;
}
