// themetool anim and the program's animation reader agree: what the tool writes from a
// description reads back with every table, record and frame the description asked for,
// and the reader's patches of each difference frame give that frame's pixels.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <span>
#include <string>
#include <vector>

#include "animation/animation_file.h"
#include "themetool_runner.h"
#include "vexlotp/explode.h"

namespace {

class AnimReaderRoundTrip : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X's in place, so it needs a writable string that outlives the
    // call.
    std::string pattern = (fs::temp_directory_path() / "vxanimrtXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // A failing tool run is recorded but does not stop the test; the ASSERT on ReadAnimationFile in
  // the caller does that.
  std::vector<uint8_t> Built(const std::string& description) {
    Spit(File("show.txt"), description);
    const Result r = RunThemetool(dir_, {"anim", File("show.anim"), "--tag", "RoundTr1", File("show.txt")});
    EXPECT_EQ(0, r.status) << r.err;
    const std::string s = Slurp(File("show.anim"));
    return {s.begin(), s.end()};
  }

  fs::path dir_;
};

// A 6 x 4 block of colour 9 on a ground of colour 13. In the test palette 13 is red 0, green 255 -
// 13 = 242, blue 17 * 13 = 221, the 0,242,221 named in the description.
unsigned Car(int x, int y) { return x >= 2 && x < 8 && y >= 1 && y < 5 ? 9u : 13u; }

TEST_F(AnimReaderRoundTrip, SpriteAnimationOfEveryFeatureReadsBack) {
  Spit(File("car.bmp"), Bmp(10, 6, 4, Car));
  Spit(File("sign.bmp"), Bmp(7, 5, 8, [](int x, int y) { return static_cast<unsigned>(x * 5 + y); }));
  Spit(File("back.bmp"), Bmp(40, 30, 4, [](int x, int y) { return static_cast<unsigned>((x + y) % 16); }));
  const std::vector<uint8_t> file = Built(
      "animation sprite\nflags inbox nocurtain\nrect -3 7 40 30\n"
      "background back.bmp at=2,-1 dissolve\n"
      "picture keyed car.bmp key=0,242,221\npicture filed car.bmp mask=0,242,221\npicture sign sign.bmp\n"
      "object car at=-10,12 move=3,0 cels=keyed,filed every=2 save\n"
      "object sign at=30,2 cels=sign dissolve\n"
      "object wipe eraser take=pos,size,save from=in:car\n"
      "step in ticks=12 period=40 objects=sign,car\n"
      "step more continue until=right objects=car\n"
      "step gone ticks=1 objects=wipe\n");
  AnimationData d;
  // Built wrote the tag as "RoundTr1", so this also shows that the reader compares tags without
  // regard to case.
  ASSERT_EQ(ReadAnimationFile(file, "ROUNDTR1", d), ARS_OK);
  // The last two flags come from the background line and its dissolve word, not from the flags
  // line.
  EXPECT_EQ(d.header.flags, ANF_INBOX | ANF_NOCURTAIN | ANF_BACKGROUND | ANF_DISSOLVEBG);
  EXPECT_EQ(d.header.x, -3);
  EXPECT_EQ(d.header.bgY, -1);
  ASSERT_EQ(d.objects.size(), 3u);
  ASSERT_EQ(d.steps.size(), 3u);
  ASSERT_EQ(d.pictures.size(), 3u);
  EXPECT_EQ(d.objects[0].celCount, 2);
  EXPECT_EQ(d.objects[0].ticksPerCel, 2);
  EXPECT_EQ(d.objects[0].objectFlags & AOF_SAVESTATE, AOF_WANTSAVE);
  EXPECT_EQ(d.objects[1].drawFlags & AODRAW_MASK, AODRAW_DISSOLVE);
  const AnimObject& wipe = d.objects[2];
  EXPECT_EQ(wipe.objectFlags, AOF_ERASER | AOF_TAKEPOS | AOF_TAKESIZE | AOF_TAKESAVE);
  // The source is stored as a step and a place in that step's draw order. Step "in" draws sign
  // before car, so the place must lead back to object 0, the car.
  EXPECT_EQ(d.steps[wipe.sourceStep].objects[wipe.sourcePosition], 0) << "takes from the car";
  EXPECT_EQ(d.steps[1].stepFlags, ASF_CONTINUE | ASF_UNTILRIGHT);
  EXPECT_EQ(d.pictures[0].pictureFlags, APF_MASKED | APF_COLORKEY);
  // key= keeps the colour in the picture table and needs no mask record, while mask= with the same
  // colour stores a mask of its own.
  EXPECT_EQ(d.pictures[0].hasMaskRecord, 0);
  EXPECT_EQ(d.pictures[1].hasMaskRecord, 1);
  EXPECT_EQ(d.pictures[2].pictureFlags, 0);
  EXPECT_EQ(d.background.bits.size(), 20u * 30u);
}

TEST_F(AnimReaderRoundTrip, EveryDifferenceFrameIsRebuiltByTheReadersPatches) {
  // Both the slope of the pattern and the column of its edge depend on k, so successive pages
  // differ in scattered places and need real patches.
  const auto page = [](int k) {
    return [k](int x, int y) { return static_cast<unsigned>((x * 3 + y * (k + 1) + (x > 2 * k ? 5 : 0)) % 16); };
  };
  std::string description = "animation diff\nrect 10 20 13 7\nperiod 60\n";
  for (int k = 0; k < 5; ++k) {
    Spit(File("f" + std::to_string(k) + ".bmp"), Bmp(13, 7, 4, page(k)));
    description += "frame f" + std::to_string(k) + ".bmp" + (k == 2 ? " wait=3 dissolve" : "") + "\n";
  }
  const std::vector<uint8_t> file = Built(description);
  AnimationData d;
  ASSERT_EQ(ReadAnimationFile(file, "roundtr1", d), ARS_OK);
  ASSERT_EQ(d.header.stepCount, 5);
  const DiffBody& b = d.diff;
  EXPECT_EQ(b.period, 60);
  // The first frame is stored apart, so the five pages leave four entries, and page k is found at
  // frames[k - 1]; page 2 with its wait is frames[1].
  ASSERT_EQ(b.frames.size(), 4u);
  EXPECT_EQ(b.frames[1].wait, 3);
  EXPECT_EQ(b.frames[1].frameFlags & DFF_DISSOLVE, DFF_DISSOLVE);
  std::vector<uint8_t> bits(b.bufferSize);
  ASSERT_EQ(ExplodeZeroFilled(std::span<const uint8_t>(d.file).subspan(b.firstOffset, b.firstLength), bits), 1);
  const auto rowsOf = [&](int k) {
    const std::string bmp = Bmp(13, 7, 4, page(k));
    // Skips the 14-byte file header, the 40-byte info header and 16 colours of 4 bytes.
    return std::vector<uint8_t>(bmp.begin() + 14 + 40 + 64, bmp.end());
  };
  // 13 pixels of 4 bits take 7 bytes, padded to 8, in 7 rows.
  EXPECT_EQ(std::vector<uint8_t>(bits.begin(), bits.begin() + 8 * 7), rowsOf(0));
  // workSize counts the frame head as well as the expanded patches.
  std::vector<uint8_t> expanded(b.workSize - kDiffFrameSize);
  for (int k = 1; k < 5; ++k) {
    const DiffFrame& f = b.frames[k - 1];
    // The buffer is reused, so clearing it keeps patches of the frame before from passing as this
    // frame's.
    std::fill(expanded.begin(), expanded.end(), uint8_t{0});
    ASSERT_EQ(ExplodeZeroFilled(std::span<const uint8_t>(d.file).subspan(f.streamOffset, f.packedLength), expanded), 1);
    // Patches change the previous picture in place, so the frames must be applied in order on the
    // same bits.
    ASSERT_EQ(ApplyDiffPatches(expanded, f.patchCount, bits), 1) << k;
    EXPECT_EQ(std::vector<uint8_t>(bits.begin(), bits.begin() + 8 * 7), rowsOf(k)) << "frame " << k;
  }
}

}  // namespace
