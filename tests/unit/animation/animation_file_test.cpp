// Reading animation files: the header's tag and version, both bodies, and every count,
// size, index, record and patch of a hostile file refused before it is used.
#include "animation/animation_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation_fixture.h"
#include "base/string_source.h"
#include "resources/caldesk_ids.h"
#include "vexlotp/little_endian.h"

namespace {

using namespace animation_fixture;

AnimationReadStatus Read(const std::vector<uint8_t>& file, AnimationData& data, const char* tag = "TESTPACK") {
  return ReadAnimationFile(file, tag, data);
}

AnimationReadStatus Read(const std::vector<uint8_t>& file, const char* tag = "TESTPACK") {
  AnimationData data;
  return ReadAnimationFile(file, tag, data);
}

// Two objects, two steps, a plain picture, a masked one and a colour-keyed one.
Sprite ThreePictures() {
  Sprite s;
  s.header.width = 40;
  s.header.height = 20;
  Object a;
  a.x = 2;
  a.dx = 3;
  // Cels are indexes into the pictures: object a uses 0 and 1, b uses 2. celCount is stored on its
  // own, so it has to be raised along with the list; b keeps the default of 1.
  a.cels = {0, 1};
  a.celCount = 2;
  Object b;
  b.y = 5;
  b.cels = {2};
  s.objects = {a, b};
  Step one;
  one.duration = 3;
  one.period = 100;
  one.objects = {0, 1};
  Step two;
  two.stepFlags = ASF_CONTINUE | ASF_UNTILRIGHT;
  two.objects = {1};
  s.steps = {one, two};
  Picture plain;
  plain.picture = Pic(4, 3);
  Picture masked;
  masked.pictureFlags = APF_MASKED;
  masked.picture = Pic(5, 2);
  masked.mask = {1, 0, 0, 0, 1, 0, 1, 1, 1, 0};
  Picture keyed;
  keyed.pictureFlags = APF_MASKED | APF_COLORKEY;
  keyed.keyColor = 0x00FF00FF;
  keyed.picture = Pic(6, 6);
  s.pictures = {plain, masked, keyed};
  return s;
}

Diff TwoPatchedFrames() {
  // A frame of 8 x 4 pixels at 4 bits has rows of 4 bytes, so 16 bytes in all; the offsets of the
  // patches count within those.
  Diff d;
  d.header.width = 8;
  d.header.height = 4;
  d.firstWait = 2;
  d.bodyFlags = DAF_DISSOLVEFIRST;
  Frame f1;
  f1.left = 0;
  f1.right = 4;
  f1.first = 0;
  f1.last = 1;
  f1.wait = 1;
  // Bytes 0 and 1 are pixels 0 to 3 of the bottom row, which is the area 0 to 4 by 0 to 1: rows
  // count from the bottom, and right and last lie one past the area.
  f1.patches = {P(0, {0x11, 0x22})};
  Frame f2;
  f2.frameFlags = DFF_DISSOLVE;
  f2.left = 2;
  f2.right = 8;
  f2.first = 1;
  f2.last = 4;
  // Offset 15 with one byte ends exactly at the end of the 16-byte buffer, the furthest a patch
  // may reach.
  f2.patches = {P(4, {0xAB}), P(15, {0xCD})};
  d.frames = {f1, f2};
  return d;
}

TEST(AnimationFile, SpriteTablesAndPicturesAreRead) {
  AnimationData data;
  ASSERT_EQ(Read(Build(ThreePictures()), data), ARS_OK);
  EXPECT_EQ(data.header.width, 40);
  ASSERT_EQ(data.objects.size(), 2u);
  EXPECT_EQ(data.objects[0].dx, 3);
  EXPECT_EQ(data.objects[0].celCount, 2);
  EXPECT_EQ(data.objects[1].y, 5);
  ASSERT_EQ(data.steps.size(), 2u);
  EXPECT_EQ(data.steps[0].duration, 3);
  EXPECT_EQ(data.steps[0].period, 100);
  EXPECT_EQ(data.steps[1].stepFlags, ASF_CONTINUE | ASF_UNTILRIGHT);
  ASSERT_EQ(data.pictures.size(), 3u);
  // Only the picture masked without a key colour has a mask record of its own.
  EXPECT_EQ(data.pictures[0].hasMaskRecord, 0);
  EXPECT_EQ(data.pictures[1].hasMaskRecord, 1);
  EXPECT_EQ(data.pictures[1].mask.info.size(), 40u + 8u);
  EXPECT_EQ(data.pictures[2].hasMaskRecord, 0);
  EXPECT_EQ(data.pictures[2].keyColor, 0x00FF00FFu);
  // The width stands at offset 4 of the info header, so this shows that the third picture was
  // found past the mask record of the second.
  EXPECT_EQ(ReadLe32(data.pictures[2].picture.info.data() + 4), 6u);
  // Sprite pictures are already taken into the data, so the file's bytes are not kept; a
  // difference animation does keep them.
  EXPECT_TRUE(data.file.empty());
}

TEST(AnimationFile, HeaderFlagsAreKeptAndTheBackgroundFlagReadsItsPicture) {
  for (uint16_t flag : {ANF_DISSOLVEBG, ANF_INBOX, ANF_SCREEN, ANF_INDIALOG, ANF_NOCURTAIN}) {
    Sprite s = ThreePictures();
    s.header.flags = flag;
    AnimationData data;
    ASSERT_EQ(Read(Build(s), data), ARS_OK) << flag;
    EXPECT_EQ(data.header.flags, flag);
    EXPECT_TRUE(data.background.bits.empty());
  }
  Sprite s = ThreePictures();
  s.background = Pic(10, 7);
  AnimationData data;
  ASSERT_EQ(Read(Build(s), data), ARS_OK);
  EXPECT_EQ(data.header.flags, ANF_BACKGROUND);
  // Ten pixels at 4 bits are 5 bytes, rounded up to a row of 8; seven rows give 56.
  EXPECT_EQ(data.background.bits.size(), Stride(10, 4) * 7);
  // The flag without its picture record: the file ends early.
  std::vector<uint8_t> file = Build(ThreePictures());
  // Byte 768 is the low byte of the flags, the first field after the 768-byte header.
  file[768] = ANF_BACKGROUND;
  EXPECT_EQ(Read(file), ARS_DAMAGED);
}

TEST(AnimationFile, DifferenceBodyAndFramesAreRead) {
  AnimationData data;
  ASSERT_EQ(Read(Build(TwoPatchedFrames()), data), ARS_OK);
  // The first picture counts as a step, so two frames make three.
  EXPECT_EQ(data.header.stepCount, 3);
  EXPECT_EQ(data.diff.bufferSize, 16);
  EXPECT_EQ(data.diff.firstWait, 2);
  EXPECT_EQ(data.diff.bodyFlags, DAF_DISSOLVEFIRST);
  EXPECT_EQ(data.diff.frameWidth, 8);
  EXPECT_EQ(data.diff.frameHeight, 4);
  EXPECT_EQ(data.diff.stride, 4u);
  ASSERT_EQ(data.diff.frames.size(), 2u);
  EXPECT_EQ(data.diff.frames[0].wait, 1);
  EXPECT_EQ(data.diff.frames[1].frameFlags, DFF_DISSOLVE);
  EXPECT_EQ(data.diff.frames[1].patchCount, 2);
  EXPECT_EQ(data.diff.frames[1].right, 8);
  // The frames' streams are played from the file, which is kept.
  EXPECT_FALSE(data.file.empty());
  EXPECT_LT(data.diff.frames[1].streamOffset, data.file.size());
}

TEST(AnimationFile, TagIsComparedWithoutRegardToLetterCase) {
  Sprite s = ThreePictures();
  s.header.tag = "TestPack";
  EXPECT_EQ(Read(Build(s), "testPACK"), ARS_OK);
  EXPECT_EQ(Read(Build(s), "TESTPACX"), ARS_WRONG_TAG);
  // A tag one letter short must not match as a prefix.
  EXPECT_EQ(Read(Build(s), "TESTPAC"), ARS_WRONG_TAG);
  // No current pack: the empty tag accepts no file with a tag.
  EXPECT_EQ(Read(Build(s), ""), ARS_WRONG_TAG);
}

TEST(AnimationFile, VersionsFromTheProgramsUpToOneTenAreRead) {
  // The field holds five characters. A version without its leading zero and an empty field both
  // count as too old, not as damaged.
  const struct {
    const char* version;
    AnimationReadStatus status;
  } cases[] = {{"01.00", ARS_OK}, {"01.05", ARS_OK},     {"01.10", ARS_OK},     {"01.11", ARS_TOO_NEW},
               {"02.00", ARS_TOO_NEW}, {"00.99", ARS_TOO_OLD}, {"1.00", ARS_TOO_OLD}, {"", ARS_TOO_OLD}};
  for (const auto& c : cases) {
    Sprite s = ThreePictures();
    s.header.version = c.version;
    EXPECT_EQ(Read(Build(s)), c.status) << c.version;
  }
}

TEST(AnimationFile, EveryFailureHasItsMessage) {
  EXPECT_EQ(AnimationReadMessage(ARS_OK), 0);
  EXPECT_EQ(AnimationReadMessage(ARS_TOO_OLD), MSG_ANIMATION_TOO_OLD);
  EXPECT_EQ(AnimationReadMessage(ARS_TOO_NEW), MSG_ANIMATION_TOO_NEW);
  for (AnimationReadStatus s : {ARS_SHORT, ARS_WRONG_TAG, ARS_DAMAGED})
    EXPECT_EQ(AnimationReadMessage(s), MSG_NOT_ANIMATION_FILE);
  EXPECT_STREQ(LookupString(MSG_NOT_ANIMATION_FILE), "The file:\n\n\"%s\"\n\nis not a valid animation file.");
  EXPECT_NE(std::string(LookupString(MSG_ANIMATION_TOO_OLD)).find("older version"), std::string::npos);
  EXPECT_NE(std::string(LookupString(MSG_ANIMATION_TOO_NEW)).find("newer version"), std::string::npos);
}

// A file cut anywhere is refused, and never read past its end.
TEST(AnimationFile, EveryTruncationIsRefused) {
  Sprite withBackground = ThreePictures();
  withBackground.background = Pic(3, 3);
  for (const std::vector<uint8_t>& whole : {Build(withBackground), Build(TwoPatchedFrames())}) {
    // The whole file has to pass first; otherwise the refusals below would prove nothing about the
    // cut.
    ASSERT_EQ(Read(whole), ARS_OK);
    for (size_t size = 0; size < whole.size(); ++size) {
      // A vector of exactly this size, so that a memory checker can notice a read past the cut.
      const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
      const AnimationReadStatus status = Read(cut);
      ASSERT_NE(status, ARS_OK) << size;
      // 767 bytes cannot hold the header and are short; at 768 the header is complete and what
      // follows is missing, which is damaged.
      EXPECT_EQ(status, size < 768 ? ARS_SHORT : ARS_DAMAGED) << size;
    }
  }
}

TEST(AnimationFile, SpriteCountsAndIndexesOutOfRangeAreRefused) {
  // Each case breaks one rule in a fresh ThreePictures, which has 2 objects, 2 steps and 3
  // pictures. A count set in the header replaces the stored number only; the tables keep their
  // real length.
  const struct {
    const char* name;
    void (*spoil)(Sprite&);
  } cases[] = {
      {"more objects than the file holds", [](Sprite& s) { s.header.objectCount = 3; }},
      {"more steps than the file holds", [](Sprite& s) { s.header.stepCount = 60000; }},
      {"more pictures than the file holds", [](Sprite& s) { s.header.pictureCount = 4; }},
      {"objects beyond the limit", [](Sprite& s) { s.header.objectCount = kMaxAnimObjects + 1; }},
      {"pictures beyond the limit", [](Sprite& s) { s.header.pictureCount = kMaxAnimPictures + 1; }},
      {"eleven objects in a step", [](Sprite& s) { s.steps[0].objectCount = 11; }},
      {"step object beyond the objects", [](Sprite& s) { s.steps[1].objects = {2}; }},
      {"negative step object", [](Sprite& s) { s.steps[1].objects = {-1}; }},
      {"33 cels", [](Sprite& s) { s.objects[0].celCount = 33; }},
      {"cel beyond the pictures", [](Sprite& s) { s.objects[1].cels = {3}; }},
      {"current cel beyond the cels", [](Sprite& s) { s.objects[0].currentCel = 2; }},
      {"take-over from a step that is not there",
       [](Sprite& s) {
         s.objects[1].objectFlags |= AOF_TAKEPOS;
         s.objects[1].sourceStep = 2;
       }},
      {"take-over from beyond the step's list",
       [](Sprite& s) {
         s.objects[1].objectFlags |= AOF_TAKECELS;
         s.objects[1].sourceStep = 1;
         // Step 1 lists a single object, at position 0, so position 1 is already beyond it.
         s.objects[1].sourcePosition = 1;
       }},
  };
  for (const auto& c : cases) {
    Sprite s = ThreePictures();
    c.spoil(s);
    EXPECT_EQ(Read(Build(s)), ARS_DAMAGED) << c.name;
  }
}

// A record that claims a huge picture with a tiny stream would otherwise be expanded to
// its claimed size, again and again.
TEST(AnimationFile, PicturesBeyondTheirBudgetAreRefusedBeforeExpanding) {
  Sprite s = ThreePictures();
  // Twelve equal pictures without masks: their records have one size, so record k starts at tables
  // + k * record.
  s.pictures.assign(12, Picture{});
  s.objects = {Object{}};
  s.steps = {Step{}};
  std::vector<uint8_t> file = Build(s);
  // Each picture record is the 4 x 4 one; claim 4000 x 4000 pixels (8 MB of rows) in each.
  const size_t tables = 802 + 54 + 18 + 9 * 12;
  const size_t record = PictureRecord(Picture4{}).size();
  for (size_t k = 0; k < 12; ++k) {
    // A record starts with 2 bytes of stream size, 2 of kind and 4 of header size, so the width is
    // at + 8 and the height at + 12. The streams stay tiny, while the twelve claims add up to 96
    // million bytes.
    WriteLe32(&file[tables + k * record + 8], 4000);
    WriteLe32(&file[tables + k * record + 12], 4000);
  }
  EXPECT_EQ(Read(file), ARS_DAMAGED);
}

TEST(AnimationFile, DifferenceSizesOutOfRangeAreRefused) {
  // Unspoiled, the frame buffer is 16 bytes and the work buffer at least 42: a 20-byte record and
  // 22 bytes of patches for the second frame. A work size of 19 cannot hold the record, and 24
  // leaves only 4 bytes for patches. The two-byte patch moved to 15 would end at 17.
  const struct {
    const char* name;
    void (*spoil)(Diff&);
  } cases[] = {
      {"no frame at all", [](Diff& d) { d.header.stepCount = 0; }},
      {"more frames than the file holds", [](Diff& d) { d.header.stepCount = 4; }},
      {"frame buffer smaller than the picture", [](Diff& d) { d.bufferSize = 15; }},
      {"top-down rows", [](Diff& d) { d.infoHeight = -4; }},
      {"work buffer without room for a record", [](Diff& d) { d.workSize = 19; }},
      {"work buffer without room for the patches", [](Diff& d) { d.workSize = 24; }},
      {"patch past the frame buffer", [](Diff& d) { d.frames[1].patches[1].offset = 16; }},
      {"patch ending past the frame buffer", [](Diff& d) { d.frames[0].patches[0].offset = 15; }},
      {"patch offset far past the frame buffer", [](Diff& d) { d.frames[0].patches[0].offset = 0xFFFF; }},
      {"patch longer than its bytes", [](Diff& d) { d.frames[0].patches[0].length = 200; }},
      {"more patches than the record holds", [](Diff& d) { d.frames[1].patchCount = 3; }},
      {"changed area right of the picture", [](Diff& d) { d.frames[1].right = 9; }},
      {"changed area above the picture", [](Diff& d) { d.frames[1].last = 5; }},
      {"changed area inside out", [](Diff& d) { d.frames[1].left = 9; }},
  };
  for (const auto& c : cases) {
    Diff d = TwoPatchedFrames();
    c.spoil(d);
    EXPECT_EQ(Read(Build(d)), ARS_DAMAGED) << c.name;
  }
  // A wider frame buffer than the picture is room for patches, not an error.
  Diff roomy = TwoPatchedFrames();
  // The rows need 16 of these 64 bytes, so a patch at 60 fits although it lies past the picture.
  roomy.bufferSize = 64;
  roomy.frames[1].patches[1].offset = 60;
  EXPECT_EQ(Read(Build(roomy)), ARS_OK);
}

TEST(AnimationFile, PatchesReplaceTheirBytesAndStopAtTheFirstThatDoesNotFit) {
  std::vector<uint8_t> expanded;
  for (const Patch& p : {P(1, {7, 8}), P(5, {9}),
                         P(6, {1, 2})}) {
    // Each patch starts with 6 bytes left at zero, then its offset and length, the same layout
    // Build writes for a frame.
    expanded.resize(expanded.size() + 6, 0);
    Put16(expanded, p.offset);
    Put16(expanded, static_cast<uint16_t>(p.bytes.size()));
    expanded.insert(expanded.end(), p.bytes.begin(), p.bytes.end());
  }
  // Seven bytes, offsets 0 to 6: the patch at 5 fits, while the one at 6 needs offset 7 as well.
  std::vector<uint8_t> bits(7, 0);
  EXPECT_EQ(ApplyDiffPatches(expanded, 2, bits), 1);
  EXPECT_EQ(bits, (std::vector<uint8_t>{0, 7, 8, 0, 0, 9, 0}));
  // The third reaches one byte past the buffer: it and nothing after it is written.
  EXPECT_EQ(ApplyDiffPatches(expanded, 3, bits), 0);
  // Offset 6 stays 0, so a patch is checked whole before its first byte is copied. Writing the
  // first two again changes nothing, since patches replace bytes and do not combine with them.
  EXPECT_EQ(bits, (std::vector<uint8_t>{0, 7, 8, 0, 0, 9, 0}));
  EXPECT_EQ(ApplyDiffPatches(expanded, 4, bits), 0);
  // No patches in no bytes counts as success and leaves the bits alone.
  EXPECT_EQ(ApplyDiffPatches({}, 0, bits), 1);
}

}  // namespace
