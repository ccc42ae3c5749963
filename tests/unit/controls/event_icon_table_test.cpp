/*
 * Checks the icons' animation order, the rules for icon numbers and wanted frames, and the sharing
 * of loaded bitmaps between holders of one icon. The order tests walk NextFramePosition from
 * position 0 and compare the frames met with the table. The sharing tests pass a FakeBitmaps
 * source to AcquireEventIcon and ReleaseEventIcon, then hold the fake's record of loads and
 * deletes against the global eventIconBitmaps. That global outlives a test, so the IconSharing
 * fixture clears it before and after, and a successful acquire is paired with a release through
 * the same fake.
 */
#include "controls/event_icon_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "base/pending_message.h"

namespace {

// The frames an icon shows over one full cycle of AIM_STEP from position 0.
std::vector<int> OneCycle(int icon) {
  std::vector<int> frames;
  int position = 0;
  // The position is stepped before it is tested, so an icon with a single frame still gives {0}.
  // The limit of 100 frames ends the loop if an order never came back to 0.
  do {
    frames.push_back(EventIconTable[icon].frameOrder[position]);
    position = NextFramePosition(icon, position);
  } while (position != 0 && frames.size() < 100);
  return frames;
}

std::vector<int> Repeat(int frame, int times) { return std::vector<int>(times, frame); }
// Holds every frame for the given number of steps: Each(3, 2) gives 0, 0, 1, 1, 2, 2.
std::vector<int> Each(int frames, int times) {
  std::vector<int> out;
  for (int f = 0; f < frames; ++f) out.insert(out.end(), times, f);
  return out;
}
std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct CycleCase {
  int icon;
  const char* name;
  std::vector<int> frames;
};

TEST(EventIconOrder, EachIconCyclesThroughItsFramesInItsOrder) {
  // Golf rests on frame 0 for nine steps and then runs from 1 to 16, so 17 frames fill 25
  // positions; Phone rests for eight steps and then alternates 1 and 2.
  const std::vector<CycleCase> cases = {
      {0, "(none)", {0}},
      {1, "Lunch", Each(16, 1)},
      {2, "Trip", Each(16, 1)},
      {3, "Meeting", Each(5, 2)},
      {4, "Golf", Join(Repeat(0, 9), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16})},
      {5, "Phone", Join(Repeat(0, 8), {1, 2, 1, 2, 1, 2, 1, 2})},
      {6, "Errands", Each(16, 1)},
      {7, "Class", Each(16, 1)},
      {8, "Party", Each(17, 1)},
      {9, "Sports", Each(8, 3)},
      {10, "Memo", Each(16, 1)},
      {11, "Med", Each(5, 3)},
      {12, "Dine", Each(2, 3)},
  };
  for (const CycleCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_STREQ(c.name, EventIconTable[c.icon].name);
    EXPECT_EQ(c.frames, OneCycle(c.icon));
  }
}

TEST(EventIconOrder, EveryFrameIsShownAndBitmapRangesDoNotOverlap) {
  for (int icon = 0; icon < kEventIconCount; ++icon) {
    SCOPED_TRACE(EventIconTable[icon].name);
    const std::vector<int> cycle = OneCycle(icon);
    // The set drops repeats, so distinct frames are compared with frameCount: Phone's 16 positions
    // hold only 0, 1 and 2, which makes 3.
    EXPECT_EQ(static_cast<size_t>(EventIconTable[icon].frameCount),
              std::set<int>(cycle.begin(), cycle.end()).size());
    if (icon + 1 < kEventIconCount) {
      // Equality is allowed because firstBitmap plus frameCount is the first id after the icon's
      // own. Gaps between icons are allowed too.
      EXPECT_LE(EventIconTable[icon].firstBitmap + EventIconTable[icon].frameCount,
                EventIconTable[icon + 1].firstBitmap);
    }
  }
}

TEST(EventIconOrder, PositionsOutsideTheOrderStandForTheFirst) {
  struct Case {
    int icon, position, next;
  };
  // Golf's positions are 0 to 24, so 24 is the last and wraps to 0, while 25 and -3 count as
  // position 0 and step to 1. Dine has six positions, which makes 5 its last.
  const Case cases[] = {
      {4, 24, 0}, {4, 25, 1}, {4, -3, 1}, {12, 5, 0}, {0, 0, 0}, {0, 7, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.next, NextFramePosition(c.icon, c.position)) << c.icon << " at " << c.position;
  }
}

TEST(EventIconIndex, NumbersAboveTwelveAreIconZero) {
  const std::pair<uint32_t, int> cases[] = {{0, 0}, {5, 5}, {12, 12}, {13, 0}, {0x7FFF, 0}};
  for (auto [number, index] : cases) EXPECT_EQ(index, EventIconIndex(number)) << number;
}

TEST(EventIconIndex, FramesWantedFollowThePreferenceOnlyWithTheStyleBit) {
  struct Case {
    int icon, preference, animation, frames;
  };
  // One frame is enough for Golf only when the second argument is 1 and the third is 0; the other
  // three combinations want all 17. Icon 20 counts as icon 0, which has a single frame.
  const Case cases[] = {
      {4, 0, 0, 17}, {4, 0, 1, 17}, {4, 1, 1, 17}, {4, 1, 0, 1}, {0, 0, 1, 1}, {20, 0, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.frames, IconFramesWanted(c.icon, c.preference, c.animation))
        << c.icon << " " << c.preference << " " << c.animation;
  }
}

// Hands out fake bitmaps (the resource id as the handle) and records every load and
// delete; loads of failId fail.
struct FakeBitmaps {
  std::map<uint16_t, int> loads;
  std::multiset<uintptr_t> live;
  std::vector<uintptr_t> deleted;
  // Ids are unsigned 16-bit numbers, so -1 matches none of them and no load fails until a test
  // sets this.
  int failId = -1;

  IconBitmapSource Source() { return {this, Load, Destroy}; }

  static IconBitmap Load(void* context, uint16_t id) {
    auto* self = static_cast<FakeBitmaps*>(context);
    // A failed load is left out of both records, so they cover only bitmaps really handed out.
    if (id == self->failId) return nullptr;
    ++self->loads[id];
    self->live.insert(id);
    return reinterpret_cast<IconBitmap>(static_cast<uintptr_t>(id));
  }
  static void Destroy(void* context, IconBitmap bitmap) {
    auto* self = static_cast<FakeBitmaps*>(context);
    const auto id = reinterpret_cast<uintptr_t>(bitmap);
    auto it = self->live.find(id);
    // On failure ASSERT_NE returns from this function, so the erase below is not reached with the
    // end iterator. As live is a multiset, the erase removes one copy, and an id loaded twice has
    // to be deleted twice.
    ASSERT_NE(self->live.end(), it) << "deleted a bitmap that is not loaded: " << id;
    self->live.erase(it);
    self->deleted.push_back(id);
  }
};

class IconSharing : public testing::Test {
 protected:
  void SetUp() override {
    eventIconBitmaps = {};
    ClearPendingMessage();
  }
  void TearDown() override {
    // This has to come before the global is cleared, because HasHolders reads its use counts.
    // Bitmaps still live are accepted while some icon has a holder, as when a test stops early.
    EXPECT_TRUE(fake.live.empty() || HasHolders()) << "bitmaps left without holders";
    eventIconBitmaps = {};
    ClearPendingMessage();
  }
  static bool HasHolders() {
    for (const EventIconBitmaps& b : eventIconBitmaps) {
      if (b.useCount) return true;
    }
    return false;
  }
  int LoadedFrames(int icon) const {
    int n = 0;
    for (IconBitmap b : eventIconBitmaps[icon].frameBitmaps) n += b != nullptr;
    return n;
  }
  FakeBitmaps fake;
};

TEST_F(IconSharing, HoldersOfOneIconShareOneLoadAndTheLastReleaseFreesIt) {
  const int golf = 4;
  ASSERT_EQ(1, AcquireEventIcon(golf, 17, fake.Source()));
  ASSERT_EQ(1, AcquireEventIcon(golf, 17, fake.Source()));
  EXPECT_EQ(2, eventIconBitmaps[golf].useCount);
  EXPECT_EQ(17u, fake.loads.size());
  for (auto [id, times] : fake.loads) EXPECT_EQ(1, times) << id;
  // Golf's bitmaps start at resource 2160, so its last frame, 16, is 2176, and the fake uses that
  // number as the handle.
  EXPECT_EQ(reinterpret_cast<IconBitmap>(uintptr_t{2160 + 16}), eventIconBitmaps[golf].frameBitmaps[16]);

  ReleaseEventIcon(golf, fake.Source());
  EXPECT_EQ(1, eventIconBitmaps[golf].useCount);
  EXPECT_EQ(17, LoadedFrames(golf));
  EXPECT_TRUE(fake.deleted.empty());

  ReleaseEventIcon(golf, fake.Source());
  EXPECT_EQ(0, eventIconBitmaps[golf].useCount);
  EXPECT_EQ(0, LoadedFrames(golf));
  EXPECT_TRUE(fake.live.empty());
}

TEST_F(IconSharing, AFailedLoadUndoesItsOwnLoadsAndLeavesTheCount) {
  const int lunch = 1;
  // Lunch starts at resource 2100, so frames 0, 1 and 2 load before frame 3 fails. Those three
  // must be deleted again, which is the count checked at the end.
  fake.failId = 2100 + 3;
  EXPECT_EQ(0, AcquireEventIcon(lunch, 16, fake.Source()));
  EXPECT_EQ(MSG_INSUFFICIENT_MEMORY, PendingMessageId());
  EXPECT_EQ(0, eventIconBitmaps[lunch].useCount);
  EXPECT_EQ(0, LoadedFrames(lunch));
  EXPECT_TRUE(fake.live.empty());
  EXPECT_EQ(3u, fake.deleted.size());
}

TEST_F(IconSharing, AFailedLoadKeepsTheFramesOfOtherHolders) {
  const int lunch = 1;
  ASSERT_EQ(1, AcquireEventIcon(lunch, 1, fake.Source()));
  // Frame 5 fails here, but frame 0 belongs to the first holder. The undo may take back only what
  // the failing call loaded, or the first holder would lose its picture.
  fake.failId = 2100 + 5;
  EXPECT_EQ(0, AcquireEventIcon(lunch, 16, fake.Source()));
  EXPECT_EQ(1, eventIconBitmaps[lunch].useCount);
  EXPECT_EQ(1, LoadedFrames(lunch));
  EXPECT_NE(nullptr, eventIconBitmaps[lunch].frameBitmaps[0]);
  ReleaseEventIcon(lunch, fake.Source());
  EXPECT_TRUE(fake.live.empty());
}

TEST_F(IconSharing, AHolderNeedingAllFramesLoadsTheOnesMissing) {
  const int meeting = 3;
  ASSERT_EQ(1, AcquireEventIcon(meeting, 1, fake.Source()));
  EXPECT_EQ(1, LoadedFrames(meeting));
  ASSERT_EQ(1, AcquireEventIcon(meeting, 5, fake.Source()));
  EXPECT_EQ(5, LoadedFrames(meeting));
  EXPECT_EQ(1, fake.loads[2140]) << "the shared first frame is not loaded again";

  // Whichever holder goes last, every frame goes with it.
  ReleaseEventIcon(meeting, fake.Source());
  // A release does not say how many frames its holder wanted, so the four added frames cannot be
  // dropped on their own; all five stay while one holder is left.
  EXPECT_EQ(5, LoadedFrames(meeting));
  ReleaseEventIcon(meeting, fake.Source());
  EXPECT_EQ(0, LoadedFrames(meeting));
  EXPECT_TRUE(fake.live.empty());
}

TEST_F(IconSharing, ReleaseWithoutHoldersAndOutOfRangeIconsStaySafe) {
  ReleaseEventIcon(5, fake.Source());
  EXPECT_EQ(0, eventIconBitmaps[5].useCount);

  // Icon 13 counts as icon 0, and 99 is more than the one frame that icon has. The release has to
  // map 13 the same way, or the use count of icon 0 would never come back down.
  ASSERT_EQ(1, AcquireEventIcon(13, 99, fake.Source()));
  EXPECT_EQ(1, eventIconBitmaps[0].useCount);
  EXPECT_EQ(1, fake.loads[2000]);
  EXPECT_EQ(eventIconBitmaps[0].frameBitmaps[0], EventIconFrameAt(200, 0));
  ReleaseEventIcon(13, fake.Source());
  EXPECT_TRUE(fake.live.empty());
}

TEST_F(IconSharing, FrameAtFollowsTheOrderAndShowsMissingFramesAsNone) {
  const int phone = 5;
  ASSERT_EQ(1, AcquireEventIcon(phone, 1, fake.Source()));
  const IconBitmap first = eventIconBitmaps[phone].frameBitmaps[0];
  // Positions 0 to 7 of Phone all show frame 0, the one frame loaded. Position 99 lies beyond the
  // order and counts as position 0.
  EXPECT_EQ(first, EventIconFrameAt(phone, 7));
  EXPECT_EQ(nullptr, EventIconFrameAt(phone, 8));  // frame 1 was not loaded
  EXPECT_EQ(first, EventIconFrameAt(phone, 99));
  ReleaseEventIcon(phone, fake.Source());
}

}  // namespace
