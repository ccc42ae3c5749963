// `themetool anim`: descriptions of sprite and difference animations built into files
// that are read back here field by field (every compressed stream expanded, every
// difference frame rebuilt from the patches), and each kind of bad description refused
// with its line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "animation_builder.h"
#include "themetool_runner.h"
#include "vexlotp/explode.h"
#include "vexlotp/little_endian.h"

namespace {

// The test palette (see Bmp): index k is red 0, green 255 - k, blue 17 k.
uint32_t ColourOf(unsigned k) { return (255 - k) << 8 | (17 * k) << 16; }

// A bitmap whose palette has black at 0 and white at 15, for masks.
std::string MaskBmp(int width, int height, bool (*see)(int x, int y)) {
  // True means see-through and becomes index 15; the picture shows where the index is 0.
  std::string b = Bmp(width, height, 4, [see](int x, int y) { return see(x, y) ? 15u : 0u; });
  // The palette starts at 54, after headers of 14 and 40 bytes, and entry 15 lies 15 * 4 = 60
  // bytes further. Three colour bytes are overwritten and the fourth is left as it was.
  for (int i = 0; i < 3; ++i) {
    b[54 + i] = 0;
    b[54 + 60 + i] = static_cast<char>(255);
  }
  return b;
}

// A cursor over little-endian fields. Each read moves it on, so fields must be read in file order,
// and the caller sees to it that enough bytes remain.
struct Reader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  uint16_t U16() {
    const uint16_t v = ReadLe16(&bytes[at]);
    at += 2;
    return v;
  }
  // Reads the same two bytes as two's complement, so 0xFFFD comes back as -3.
  int16_t S16() { return static_cast<int16_t>(U16()); }
  uint32_t U32() {
    const uint32_t v = ReadLe32(&bytes[at]);
    at += 4;
    return v;
  }
  uint8_t U8() { return bytes[at++]; }
};

// The 16 spare bytes let a stream that yields a little too much show up as a wrong size instead of
// stopping at the expected one. The result is cut to what was really written, so size may also be
// just an upper bound, as it is for patches.
std::vector<uint8_t> Expand(std::span<const uint8_t> stream, size_t size) {
  std::vector<uint8_t> out(size + 16);
  ExplodeResult r;
  Explode(stream, out, r);
  EXPECT_EQ(EXPLODE_END_CODE, r.status);
  out.resize(r.written);
  return out;
}

// One compressed bitmap record at r: its header fields and expanded rows.
struct Record {
  int32_t width = 0, height = 0;
  int bits = 0;
  std::vector<uint8_t> colours;  // 4 bytes an entry
  std::vector<uint8_t> rows;
};

// A record is a packed length, a kind, a 40-byte bitmap header, the colour table and then the
// packed rows. The cursor ends just past them, so calling this repeatedly walks through the
// records.
Record ReadRecord(Reader& r) {
  Record rec;
  const uint16_t n = r.U16();
  EXPECT_NE(0, r.U16()) << "kind: a device-independent bitmap";
  // The fields used are at the offsets of a standard bitmap info header: width at 4, height at 8,
  // bits a pixel at 14 and colours used at 32.
  const size_t header = r.at;
  rec.width = static_cast<int32_t>(ReadLe32(&r.bytes[header + 4]));
  rec.height = static_cast<int32_t>(ReadLe32(&r.bytes[header + 8]));
  rec.bits = ReadLe16(&r.bytes[header + 14]);
  const uint32_t used = ReadLe32(&r.bytes[header + 32]);
  // A count of 0 means a full table, such as 2 entries for 1 bit or 16 for 4 bits.
  const size_t colours = used ? used : size_t{1} << rec.bits;
  r.at += 40;
  rec.colours.assign(r.bytes.begin() + r.at, r.bytes.begin() + r.at + 4 * colours);
  r.at += 4 * colours;
  // Rows are padded to 4 bytes: 10 pixels of 4 bits are 40 bits, (40 + 31) / 32 = 2 words, so 8
  // bytes.
  const size_t stride = (static_cast<size_t>(rec.width) * rec.bits + 31) / 32 * 4;
  rec.rows = Expand(r.bytes.subspan(r.at, n), stride * static_cast<size_t>(rec.height));
  EXPECT_EQ(stride * static_cast<size_t>(rec.height), rec.rows.size());
  r.at += n;
  return rec;
}

// The pixel rows of a .bmp file made by Bmp.
std::vector<uint8_t> RowsOf(const std::string& bmp) {
  // The file header holds the offset of the pixels at byte 10, so the size of the colour table
  // need not be known.
  const uint32_t at = ReadLe32(reinterpret_cast<const uint8_t*>(bmp.data()) + 10);
  return {bmp.begin() + at, bmp.end()};
}

// The leftmost pixel is the top bit of its byte: x = 9 is bit 6 of byte 1. Rows are counted in
// stored order, as in the functions given to Bmp.
bool MaskBit(const Record& mask, int x, int row) {
  const size_t stride = (static_cast<size_t>(mask.width) + 31) / 32 * 4;
  return (mask.rows[stride * row + x / 8] >> (7 - x % 8)) & 1;
}

// Gives a test its own directory, where descriptions and bitmaps are written and the tool is run,
// and removes it afterwards.
class ThemetoolAnimTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vxanimXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const std::string& name) const { return (dir_ / name).string(); }

  // Leaves the exit status and messages unjudged, so tests of bad descriptions can use it as well
  // as Built.
  Result Anim(const std::string& description, std::vector<std::string> extra = {}) {
    Spit(File("show.txt"), description);
    std::vector<std::string> args = {"anim", File("show.anim"), "--tag", "MIRTHLYA", File("show.txt")};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunThemetool(dir_, args);
  }

  // A good description must also leave the error output empty, so a stray warning fails the test.
  std::vector<uint8_t> Built(const std::string& description) {
    const Result r = Anim(description);
    EXPECT_EQ(0, r.status) << r.err;
    EXPECT_EQ("", r.err);
    const std::string s = Slurp(File("show.anim"));
    return {s.begin(), s.end()};
  }

  fs::path dir_;
};

// Pictures of the sprite fixture: a 10 x 6 car on magenta (index 13), the same car with
// a mask file, a 7 x 5 8-bit sign, a 40 x 30 background.
unsigned Car(int x, int y) { return x >= 2 && x < 8 && y >= 1 && y < 5 ? 9u : 13u; }
// The exact opposite of Car's block, so a mask drawn from it must match the mask the tool derives
// from colour 13.
bool CarSeeThrough(int x, int y) { return !(x >= 2 && x < 8 && y >= 1 && y < 5); }

// Beyond the plain cases, this covers a quoted file name with a blank, comments, objects taking
// their state from a step defined further down, and steps that leave out period or ticks.
const char kSprite[] =
    "# a car drives in, stops, and is wiped away\n"
    "animation sprite\n"
    "flags inbox nocurtain\n"
    "rect -3 7 40 30\n"
    "background \"back ground.bmp\" at=2,-1 dissolve\n"
    "picture keyed car.bmp key=0,242,221   # index 13\n"
    "picture filed car.bmp mask=carmask.bmp\n"
    "picture coloured car.bmp mask=0,242,221\n"
    "picture sign sign.bmp\n"
    "object car at=-10,12 move=3,0 cels=keyed,filed,coloured every=2 save\n"
    "object sign at=30,2 cels=sign dissolve\n"
    "object stop take=pos,size,save from=in:car cels=filed\n"
    "object wipe eraser take=pos,size,save from=in:car\n"
    "step in ticks=12 period=40 objects=sign,car\n"
    "step more continue until=right objects=car\n"
    "step halt ticks=5 period=120 objects=stop\n"
    "step gone ticks=1 objects=wipe\n";

TEST_F(ThemetoolAnimTest, SpriteAnimationHoldsItsTablesAndRecordsInOrder) {
  const std::string car = Bmp(10, 6, 4, Car);
  const std::string sign = Bmp(7, 5, 8, [](int x, int y) { return static_cast<unsigned>(x * 5 + y); });
  const std::string back = Bmp(40, 30, 4, [](int x, int y) { return static_cast<unsigned>((x + y) % 16); });
  Spit(File("car.bmp"), car);
  Spit(File("carmask.bmp"), MaskBmp(10, 6, CarSeeThrough));
  Spit(File("sign.bmp"), sign);
  Spit(File("back ground.bmp"), back);
  const std::vector<uint8_t> file = Built(kSprite);
  // The fixed part ends at 802, and the fields below it are read by offset, so a shorter file has
  // to stop the test here.
  ASSERT_GT(file.size(), 802u);
  // The explicit length 9 brings the terminating zero into the comparison.
  EXPECT_EQ(std::string("MIRTHLYA\0", 9), std::string(file.begin() + 4, file.begin() + 13));
  EXPECT_EQ(std::string("01.00\0", 6), std::string(file.begin() + 762, file.begin() + 768));

  Reader r{file, 768};
  EXPECT_EQ(0x04 | 0x80 | 0x01 | 0x02, r.U16()) << "inbox, nocurtain, background, dissolved";
  // A braced list is evaluated from left to right, so these reads happen in file order.
  const int16_t header[] = {r.S16(), r.S16(), r.S16(), r.S16()};
  EXPECT_EQ((std::vector<int16_t>{-3, 7, 2, -1}), std::vector<int16_t>(header, header + 4));
  EXPECT_EQ(40, r.U16());
  EXPECT_EQ(30, r.U16());
  EXPECT_EQ(4, r.U16()) << "objects";
  EXPECT_EQ(4, r.U16()) << "steps";
  EXPECT_EQ(4, r.U16()) << "pictures";
  // The fields read so far end at 788; the object table starts after the rest of the header.
  r.at = 802;

  struct ObjectRow {
    int16_t x, y, dx, dy, width, height;
    uint8_t cels, every, flags, draw, step, position;
    std::vector<uint8_t> list;
  };
  // Sizes come from the cels' picture: 10 x 6 for the car, 7 x 5 for the sign, and 0 for the
  // eraser, which has no cels. A missing every= gives 1, and the lists hold picture numbers in the
  // order of definition.
  const ObjectRow objects[] = {
      {-10, 12, 3, 0, 10, 6, 3, 2, 0x01, 0, 0, 0, {0, 1, 2}},
      {30, 2, 0, 0, 7, 5, 1, 1, 0x00, 2, 0, 0, {3}},
      {0, 0, 0, 0, 10, 6, 1, 1, 0x04 | 0x08 | 0x20, 0, 0, 1, {1}},  // car is second in step "in"
      {0, 0, 0, 0, 0, 0, 0, 1, 0x80 | 0x04 | 0x08 | 0x20, 0, 0, 1, {}},
  };
  for (const ObjectRow& o : objects) {
    SCOPED_TRACE(testing::Message() << "object at " << r.at);
    const size_t start = r.at;
    EXPECT_EQ(o.x, r.S16());
    EXPECT_EQ(o.y, r.S16());
    EXPECT_EQ(o.dx, r.S16());
    EXPECT_EQ(o.dy, r.S16());
    EXPECT_EQ(o.width, r.S16());
    EXPECT_EQ(o.height, r.S16());
    EXPECT_EQ(0, r.U16()) << "save-under, filled at run time";
    EXPECT_EQ(o.cels, r.U8());
    EXPECT_EQ(o.every, r.U8());
    r.at += 2;
    EXPECT_EQ(o.flags, r.U8());
    EXPECT_EQ(o.draw, r.U8());
    EXPECT_EQ(o.step, r.U8());
    EXPECT_EQ(o.position, r.U8());
    std::vector<uint8_t> list(file.begin() + r.at, file.begin() + r.at + o.list.size());
    EXPECT_EQ(o.list, list);
    // Entries have a fixed size however many cels they use: 22 bytes of fields and room for 32
    // one-byte cels make 54.
    r.at = start + 54;
  }
  struct StepRow {
    uint16_t flags, duration, period;
    std::vector<int8_t> objects;
  };
  // Objects are numbered as defined but listed as drawn, so "sign,car" becomes 1, 0. The step with
  // until= has a duration of 1, and steps without period= get 50.
  const StepRow steps[] = {
      {0, 12, 40, {1, 0}}, {0x01 | 0x04, 1, 50, {0}}, {0, 5, 120, {2}}, {0, 1, 50, {3}}};
  for (const StepRow& s : steps) {
    const size_t start = r.at;
    EXPECT_EQ(s.flags, r.U16());
    EXPECT_EQ(s.duration, r.U16());
    EXPECT_EQ(s.period, r.U16());
    EXPECT_EQ(s.objects.size(), r.U16());
    for (int8_t o : s.objects) EXPECT_EQ(o, static_cast<int8_t>(r.U8()));
    // Four 16-bit fields and ten object bytes make 18; bytes after the listed objects are skipped
    // unchecked.
    r.at = start + 18;
  }
  struct PictureRow {
    uint8_t flags;
    uint32_t key;
  };
  // key= sets both low flag bits and stores the colour; with mask=, from a file or a colour, the
  // second bit stands alone and the key stays 0. Colour 13 is stored as 0xDDF200, with green 242
  // in the second byte and blue 221 in the third.
  const PictureRow pictures[] = {{0x03, ColourOf(13)}, {0x02, 0}, {0x02, 0}, {0x00, 0}};
  for (const PictureRow& p : pictures) {
    EXPECT_EQ(p.flags, r.U8());
    EXPECT_EQ(0u, r.U32()) << "bitmap handles, filled at run time";
    EXPECT_EQ(p.key, r.U32());
  }

  // Records: the keyed car alone, the car and its mask twice (from the file and from
  // the colour, the same bits), the sign, then the background.
  const Record keyed = ReadRecord(r);
  EXPECT_EQ(RowsOf(car), keyed.rows);
  EXPECT_EQ(4, keyed.bits);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k ? "mask from the colour" : "mask from the file");
    const Record picture = ReadRecord(r);
    EXPECT_EQ(RowsOf(car), picture.rows);
    const Record mask = ReadRecord(r);
    EXPECT_EQ(1, mask.bits);
    EXPECT_EQ(10, mask.width);
    EXPECT_EQ(6, mask.height);
    // Two entries of 4 bytes, black and then white, so a set bit means see-through.
    EXPECT_EQ((std::vector<uint8_t>{0, 0, 0, 0, 255, 255, 255, 0}), mask.colours);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 10; ++x) EXPECT_EQ(CarSeeThrough(x, y), MaskBit(mask, x, y)) << x << ", " << y;
  }
  const Record signRecord = ReadRecord(r);
  EXPECT_EQ(8, signRecord.bits);
  EXPECT_EQ(RowsOf(sign), signRecord.rows);
  const Record background = ReadRecord(r);
  EXPECT_EQ(40, background.width);
  EXPECT_EQ(RowsOf(back), background.rows);
  EXPECT_EQ(file.size(), r.at) << "nothing follows the background";
}

TEST_F(ThemetoolAnimTest, VersionAndTagAreWrittenAsGiven) {
  Spit(File("car.bmp"), Bmp(10, 6, 4, Car));
  // No flags line and no background here, so the flags word must come out as 0.
  Spit(File("d.txt"), "animation sprite\nrect 0 0 9 9\npicture p car.bmp\nobject o cels=p\nstep s ticks=1 objects=o\n");
  const Result r =
      RunThemetool(dir_, {"anim", File("out.anim"), "--tag", "mirthlya", "--version", "01.10", File("d.txt")});
  ASSERT_EQ(0, r.status) << r.err;
  const std::string f = Slurp(File("out.anim"));
  // The tag keeps the lower case it was given in.
  EXPECT_EQ(std::string("mirthlya\0", 9), f.substr(4, 9));
  EXPECT_EQ(std::string("01.10\0", 6), f.substr(762, 6));
  EXPECT_EQ(0, ReadLe16(reinterpret_cast<const uint8_t*>(f.data()) + 768)) << "no flags asked for";
}

// Frames of the flip-book fixture, 12 x 6, 4 bits: a page, the page with a 3 x 2 block
// changed at columns 5-7 of rows 1-2 (from the bottom), the same again (a pause), and a
// last frame changing one pixel at each end of the buffer.
unsigned Page(int x, int y) { return static_cast<unsigned>((x + 3 * y) % 7); }
unsigned Turned(int x, int y) { return x >= 5 && x < 8 && y >= 1 && y < 3 ? 12u : Page(x, y); }
// The two ends are the first and last pixels of the picture, which puts the changes as far apart
// as the buffer allows.
unsigned Ends(int x, int y) { return (x == 0 && y == 0) || (x == 11 && y == 5) ? 15u : Turned(x, y); }

TEST_F(ThemetoolAnimTest, DifferenceFramesRebuildEveryPictureFromThePatches) {
  const std::string frames[] = {Bmp(12, 6, 4, Page), Bmp(12, 6, 4, Turned), Bmp(12, 6, 4, Turned),
                                Bmp(12, 6, 4, Ends)};
  for (int k = 0; k < 4; ++k) Spit(File("f" + std::to_string(k) + ".bmp"), frames[k]);
  const std::vector<uint8_t> file = Built(
      "animation diff\nflags screen\nrect 100 50 12 6\nperiod 80\n"
      "frame f0.bmp dissolve wait=4\nframe f1.bmp wait=2\nframe f2.bmp\nframe f3.bmp dissolve\n");
  Reader r{file, 768};
  EXPECT_EQ(0x08 | 0x20, r.U16()) << "screen and difference";
  EXPECT_EQ(100, r.S16());
  EXPECT_EQ(50, r.S16());
  r.at += 4;
  EXPECT_EQ(12, r.U16());
  EXPECT_EQ(6, r.U16());
  EXPECT_EQ(0, r.U16()) << "objects";
  EXPECT_EQ(4, r.U16()) << "frames, the first included";
  EXPECT_EQ(0, r.U16()) << "pictures";
  // Here a single block describing the frame buffer takes the place of the sprite tables. Its
  // fields are 16 bytes, followed by a 40-byte bitmap header and 16 colours of 4 bytes, which is
  // why the first stream begins at 802 + 120.
  r.at = 802 + 2;
  const uint16_t bufferSize = r.U16();
  EXPECT_EQ(8u * 6u, bufferSize) << "rows of 6 bytes padded to 8";
  const uint16_t firstLength = r.U16();
  EXPECT_EQ(4, r.U16()) << "first frame's wait";
  // Two bytes read as one word: the low one is 0 and the high one carries the flag 2, the same
  // value the later frames hold in their flags byte.
  EXPECT_EQ(0x0200, r.U16()) << "first frame dissolved";
  r.at += 2;
  EXPECT_EQ(80, r.U16());
  const uint16_t work = r.U16();
  const uint8_t* info = &file[802 + 16];
  EXPECT_EQ(40u, ReadLe32(info));
  EXPECT_EQ(12u, ReadLe32(info + 4));
  EXPECT_EQ(6u, ReadLe32(info + 8));
  EXPECT_EQ(4, ReadLe16(info + 14));
  // Offset 20 of the bitmap header is the image size, which must agree with the buffer size.
  EXPECT_EQ(bufferSize, ReadLe32(info + 20));
  EXPECT_EQ(0, std::memcmp(info + 40, frames[0].data() + 54, 64)) << "the frames' colour table";
  r.at = 802 + 120;
  std::vector<uint8_t> bits = Expand(std::span(file).subspan(r.at, firstLength), bufferSize);
  EXPECT_EQ(RowsOf(frames[0]), bits);
  // The work size has to cover the packed first frame too, not just the later frames.
  EXPECT_GE(work, firstLength);
  r.at += firstLength;

  struct FrameRow {
    uint16_t wait;
    uint8_t flags;
    uint16_t left, first, right, last;
  };
  // Right and last are exclusive: columns 5-7 of rows 1-2 give 5, 1, 8, 3. The repeated picture
  // has an empty area, and changes in two opposite corners stretch the area over the whole 12 x 6.
  const FrameRow expected[] = {{2, 0, 5, 1, 8, 3}, {0, 0, 0, 0, 0, 0}, {0, 2, 0, 0, 12, 6}};
  for (int k = 1; k < 4; ++k) {
    SCOPED_TRACE(testing::Message() << "frame " << k);
    const FrameRow& e = expected[k - 1];
    EXPECT_EQ(0u, r.U32());
    const uint16_t length = r.U16();
    EXPECT_EQ(e.wait, r.U16());
    r.at += 1;
    EXPECT_EQ(e.flags, r.U8());
    const uint16_t area[] = {r.U16(), r.U16(), r.U16(), r.U16()};
    EXPECT_EQ((std::vector<uint16_t>{e.left, e.first, e.right, e.last}), std::vector<uint16_t>(area, area + 4));
    const uint16_t patches = r.U16();
    // The expanded length is not stored in the fields read here, so the work size serves as the
    // upper bound.
    const std::vector<uint8_t> expanded = Expand(std::span(file).subspan(r.at, length), work);
    // 20 is the size of the frame head just read: 4 + 2 + 2 + 1 + 1 + 8 + 2.
    EXPECT_GE(work, 20 + expanded.size());
    EXPECT_GE(work, length);
    r.at += length;
    size_t at = 0;
    for (uint16_t p = 0; p < patches; ++p) {
      // A patch is a 10-byte head, with the target offset at 6 and the length at 8, followed by
      // its bytes. The three checks come before the copy, so a damaged stream ends the test
      // instead of reading or writing outside the buffers.
      ASSERT_LE(at + 10, expanded.size());
      const uint16_t offset = ReadLe16(&expanded[at + 6]), count = ReadLe16(&expanded[at + 8]);
      ASSERT_LE(offset + count, bits.size());
      ASSERT_LE(at + 10 + count, expanded.size());
      // bits still holds the previous picture, so an error in one frame would also show in those
      // after it.
      std::copy_n(expanded.begin() + static_cast<std::ptrdiff_t>(at + 10), count, bits.begin() + offset);
      at += 10 + count;
    }
    EXPECT_EQ(expanded.size(), at) << "nothing after the patches";
    EXPECT_EQ(RowsOf(frames[k]), bits);
    if (k == 2) {
      EXPECT_EQ(0, patches) << "an unchanged frame is a pause";
    } else if (k == 3) {
      // Row 5 starts at 5 * 8 = 40 and pixel 11 is in its byte 5, so the second change is at byte
      // 45 and the first at byte 0.
      EXPECT_EQ(2, patches) << "changes 45 bytes apart stay two patches";
    }
  }
  EXPECT_EQ(file.size(), r.at);
}

TEST(AnimationPatches, RunsCloserThanAPatchHeadAreJoined) {
  struct Case {
    std::vector<size_t> changed;  // offsets of changed bytes in 64
    uint16_t patches;
    size_t bytes;  // of the patch stream
  };
  // A patch costs 10 bytes plus its run. For 10 and 21, one patch of 12 bytes costs 22, the same
  // as two single ones, and the tie goes to joining. For 10 and 22, joining would cost 23 against
  // 22, so they stay apart.
  const Case cases[] = {
      {{}, 0, 0},
      {{0}, 1, 11},
      {{63}, 1, 11},
      {{3, 4, 5}, 1, 13},
      {{10, 21}, 1, 22},     // ten unchanged between: joined (cheaper than a head)
      {{10, 22}, 2, 22},     // eleven between: two patches
      {{0, 11, 22, 33}, 1, 44},
      {{0, 63}, 2, 22},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> before(64), after(64);
    // Multiplying by the odd number 7 gives 64 different bytes, so bytes copied to a wrong place
    // are noticed.
    for (size_t k = 0; k < 64; ++k) before[k] = after[k] = static_cast<uint8_t>(k * 7);
    // XOR with a nonzero value changes the byte whatever it held.
    for (size_t k : c.changed) after[k] ^= 0x5A;
    uint16_t count = 0;
    const std::vector<uint8_t> patches = MakePatches(before, after, count);
    EXPECT_EQ(c.patches, count) << testing::PrintToString(c.changed);
    EXPECT_EQ(c.bytes, patches.size()) << testing::PrintToString(c.changed);
    // Playing the patches over the old bytes must give the new ones; with no change the stream is
    // empty and the loop does not run.
    for (size_t at = 0; at < patches.size();) {
      const uint16_t offset = ReadLe16(&patches[at + 6]), length = ReadLe16(&patches[at + 8]);
      std::copy_n(patches.begin() + static_cast<std::ptrdiff_t>(at + 10), length, before.begin() + offset);
      at += 10 + length;
    }
    EXPECT_EQ(after, before);
  }
}

// Each bad description: exit 1, one line "themetool: FILE:LINE: problem", and no OUT.
TEST_F(ThemetoolAnimTest, BadDescriptionsNameTheirLine) {
  Spit(File("car.bmp"), Bmp(10, 6, 4, Car));
  Spit(File("other.bmp"), Bmp(12, 6, 4, Page));
  Spit(File("page.bmp"), Bmp(12, 6, 4, Page));
  Spit(File("tall.bmp"), Bmp(12, 7, 4, Page));
  // Every palette entry has red 0, so the key 1,2,3 tried on this bitmap cannot be found.
  Spit(File("dots.bmp"), Bmp(12, 6, 8, [](int x, int y) { return static_cast<unsigned>(x + y); }));
  std::string odd = Bmp(12, 6, 4, Page);
  // Each entry starts with its blue byte. Colour 3 normally has blue 17 * 3 = 51, so this one byte
  // makes the table differ while the pixels stay those of page.bmp.
  odd[54 + 4 * 3] = 1;  // another blue for colour 3
  Spit(File("odd.bmp"), odd);
  Spit(File("carmask.bmp"), MaskBmp(10, 6, CarSeeThrough));
  // Index 7 is neither black nor white, which a mask file must not contain.
  Spit(File("grey.bmp"), Bmp(10, 6, 4, [](int, int) { return 7u; }));
  Spit(File("smallmask.bmp"), MaskBmp(9, 6, CarSeeThrough));
  // Noise of 8 bits a pixel that no compression brings under 65535 bytes.
  unsigned seed = 1;
  // The generator starts from a fixed seed and wraps as unsigned arithmetic does, so the bytes are
  // the same on each run. The 300 x 300 pixels take 90000 bytes before packing, and the top byte
  // is used as the pixel.
  Spit(File("noise.bmp"), Bmp(300, 300, 8, [&seed](int, int) { return (seed = seed * 1103515245 + 12345) >> 24; }));
  // 200 bytes a row times 330 rows is 66000, more than the 16-bit buffer size can hold.
  Spit(File("huge.bmp"), Bmp(400, 330, 4, Page));

  // These beginnings are valid, so the line appended to one is the first that can fail; the
  // expected number must change if a line is added here.
  const std::string sprite = "animation sprite\nrect 0 0 10 10\npicture car car.bmp\n";  // lines 1-3
  const std::string object = sprite + "object o cels=car\n";                                // line 4
  const std::string diff = "animation diff\nrect 0 0 12 6\nframe page.bmp\n";              // lines 1-3
  struct Case {
    std::string text;
    int line;
    std::string problem;
  };
  const std::string thirtyThree = [] {
    std::string s = "car";
    // One name and 32 more make 33, one above the limit of 32 cels.
    for (int k = 0; k < 32; ++k) s += ",car";
    return s;
  }();
  // One definition more than a cel list or a step list can name.
  const auto many = [](const std::string& line, size_t count) {
    std::string s;
    for (size_t k = 0; k < count; ++k) s += std::string(line).replace(line.find('#'), 1, std::to_string(k));
    return s;
  };
  // A problem seen only at the end is still tied to a line: a missing step or rect to the last
  // line, a wrong from= to its object, and a picture that packs too large to its picture line. An
  // object may name a later step in from=, so that case fails on the object's line even though
  // another step follows.
  const Case cases[] = {
      {"", 1, "empty description"},
      {"# only a comment\n\n", 2, "empty description"},
      {"rect 0 0 1 1\n", 1, "must begin with \"animation sprite\""},
      {"animation film\n", 1, "takes \"sprite\" or \"diff\""},
      {"animation sprite\nanimation sprite\n", 2, "given twice"},
      {"animation sprite\nsparkle 3\n", 2, "unknown keyword \"sparkle\""},
      {"animation sprite\nflags inbox glow\n", 2, "unknown flag \"glow\""},
      {"animation sprite\nflags background\n", 2, "not written by hand"},
      {"animation sprite\nflags inbox inbox\n", 2, "given twice"},
      {"animation sprite\nrect 0 0 10\n", 2, "rect takes X Y WIDTH HEIGHT"},
      {"animation sprite\nrect 0 0 0 10\n", 2, "rect WIDTH takes a whole number from 1 to 32767, not \"0\""},
      {"animation sprite\nrect 0 x 10 10\n", 2, "rect Y takes a whole number"},
      {"animation sprite\npicture car \"car.bmp\n", 2, "a quote that is not closed"},
      {sprite + "picture car car.bmp\n", 4, "\"car\" is defined twice"},
      {sprite + "picture my.car car.bmp\n", 4, "is not a name"},
      {sprite + "picture p missing.bmp\n", 4, "missing.bmp: cannot open"},
      {sprite + "picture p dots.bmp key=1,2,3\n", 4, "key colour 1,2,3 is not in the colour table of dots.bmp"},
      {sprite + "picture p car.bmp key=0,242\n", 4, "key takes a colour R,G,B"},
      {sprite + "picture p car.bmp key=0,242,300\n", 4, "key takes a colour R,G,B"},
      {sprite + "picture p car.bmp key=0,242,221 mask=carmask.bmp\n", 4, "exclude each other"},
      {sprite + "picture p car.bmp mask=smallmask.bmp\n", 4, "the mask is 9 x 6, the picture 10 x 6"},
      {sprite + "picture p car.bmp mask=grey.bmp\n", 4, "black (the picture shows) and white"},
      {sprite + "picture p car.bmp shade=3\n", 4, "unknown setting \"shade\""},
      {sprite + many("picture p# car.bmp\n", 256), 259, "more than 256 pictures (a cel names one in a byte)"},
      {object + many("object o# cels=car\n", 128), 132, "more than 128 objects (a step names one in a signed byte)"},
      {sprite + "object o cels=bus\n", 4, "cels= names picture \"bus\", which is not defined above"},
      {sprite + "object o cels=" + thirtyThree + "\n", 4, "more than 32 cels"},
      {sprite + "object o cels=car every=0\n", 4, "every takes a whole number from 1 to 255"},
      {sprite + "object o cels=car at=4\n", 4, "at takes two numbers X,Y"},
      {sprite + "object o cels=car move=1,40000\n", 4, "move takes two numbers"},
      {sprite + "object o\n", 4, "object \"o\" has no cels"},
      {sprite + "object o cels=car take=pos\n", 4, "take= needs from=STEP:OBJECT"},
      {sprite + "object o cels=car from=s:o\n", 4, "from= without take="},
      {sprite + "object o cels=car take=pos,colour from=s:o\n", 4, "take= takes pos, size, move, save and cels"},
      {sprite + "object o cels=car take=pos from=s\n", 4, "from= takes STEP:OBJECT"},
      {sprite + "object o cels=car take=cels from=s:o\n", 4, "cels= and take=cels exclude each other"},
      {sprite + "object o eraser take=pos from=s:o\n", 4, "an eraser puts back another object's save-under"},
      {sprite + "object o cels=car blink\n", 4, "unknown word \"blink\""},
      {sprite + "object o cels=car save save\n", 4, "save is given twice"},
      {object + "step s objects=o\n", 5, "step needs ticks=N"},
      {object + "step s ticks=0 objects=o\n", 5, "ticks takes a whole number from 1 to 65535"},
      {object + "step s ticks=3 period=0 objects=o\n", 5, "period takes a whole number from 1 to 65535"},
      {object + "step s ticks=3 objects=o,q\n", 5, "objects= names object \"q\", which is not defined above"},
      {object + "step s ticks=3 objects=o,o,o,o,o,o,o,o,o,o,o\n", 5, "more than 10 objects in one step"},
      {object + "step s ticks=3 until=left objects=o\n", 5, "ticks= and until= exclude each other"},
      {object + "step s until=sideways objects=o\n", 5, "until= takes left, right, top and bottom"},
      {object + "step s until=right objects=o\n", 5, "until=right needs a move to the right"},
      {sprite + "object o cels=car move=0,-2\nstep s until=top,left objects=o\n", 5, "until=left needs a move to the left"},
      {sprite + "object o cels=car move=0,-2\nstep s until=bottom objects=o\n", 5, "until=bottom needs a move downward"},
      {sprite + "step s until=top\n", 4, "until= needs an object in the step"},
      {object + "step s ticks=1 objects=o\nstep s ticks=1\n", 6, "\"s\" is defined twice"},
      {object + "object p cels=car take=pos from=later:o\nstep s ticks=1 objects=o\n", 5,
       "from= names step \"later\", which is not defined"},
      {object + "object p cels=car take=pos from=s:p\nstep s ticks=1 objects=o\n", 5,
       "from= names object \"p\", which step \"s\" does not draw"},
      {object, 4, "no step"},
      {"animation sprite\npicture car car.bmp\nobject o cels=car\nstep s ticks=1 objects=o\n", 4, "no rect line"},
      {sprite + "period 100\n", 4, "period belongs to a difference animation"},
      {sprite + "frame page.bmp\n", 4, "frame belongs to a difference animation"},
      {sprite + "picture big noise.bmp\nobject o cels=big\nstep s ticks=1 objects=o\n", 4,
       "picture \"big\" compresses to"},
      {sprite + "background noise.bmp\nobject o cels=car\nstep s ticks=1 objects=o\n", 4, "the background compresses to"},
      {sprite + "background car.bmp\nbackground car.bmp\n", 5, "background is given twice"},
      {diff + "picture car car.bmp\n", 4, "picture belongs to a sprite animation"},
      {diff + "step s ticks=1\n", 4, "step belongs to a sprite animation"},
      {diff + "frame tall.bmp\n", 4, "tall.bmp: the frame is 12 x 7, the first frame 12 x 6"},
      {diff + "frame odd.bmp\n", 4, "odd.bmp: colour 3 differs from the first frame's"},
      {diff + "frame dots.bmp\n", 4, "dots.bmp: a frame must have 4 bits a pixel"},
      {diff + "frame page.bmp wait=70000\n", 4, "wait takes a whole number from 0 to 65535"},
      {diff + "period 0\n", 4, "period takes a whole number from 1 to 65535"},
      {"animation diff\nrect 0 0 12 6\n", 2, "no frame"},
      {"animation diff\nrect 0 0 10 6\nframe page.bmp\n", 2, "rect is 10 x 6, the frames 12 x 6"},
      {"animation diff\nrect 0 0 400 330\nframe huge.bmp\n", 3, "a frame's pixels take 66000 bytes"},
  };
  for (const Case& c : cases) {
    // Old contents put there beforehand show that a refused description leaves an existing output
    // file untouched.
    Spit(File("show.anim"), "earlier contents");
    const Result r = Anim(c.text);
    const std::string where = File("show.txt") + ":" + std::to_string(c.line) + ": ";
    EXPECT_EQ(1, r.status) << c.text << r.err;
    // Searching backwards from position 0 can match only at the start, so the message must begin
    // with the program name, file and line.
    EXPECT_EQ(0u, r.err.rfind("themetool: " + where, 0)) << "want line " << c.line << " of\n" << c.text << "got " << r.err;
    EXPECT_NE(std::string::npos, r.err.find(c.problem)) << c.text << r.err;
    EXPECT_EQ(1, std::count(r.err.begin(), r.err.end(), '\n')) << r.err;
    EXPECT_EQ("earlier contents", Slurp(File("show.anim"))) << c.text;
  }
}

TEST_F(ThemetoolAnimTest, UsageErrorsWriteNothing) {
  Spit(File("car.bmp"), Bmp(10, 6, 4, Car));
  Spit(File("d.txt"), "animation sprite\nrect 0 0 9 9\npicture p car.bmp\nobject o cels=p\nstep s ticks=1 objects=o\n");
  // In order: no arguments, no tag, no description, two descriptions, an unknown option, a tag of
  // ten characters, and a version not written like 01.10.
  const std::vector<std::vector<std::string>> cases = {
      {"anim"},
      {"anim", File("out"), File("d.txt")},
      {"anim", File("out"), "--tag", "MIRTHLYA"},
      {"anim", File("out"), "--tag", "MIRTHLYA", File("d.txt"), File("d.txt")},
      {"anim", File("out"), "--tag", "MIRTHLYA", "--fast", File("d.txt")},
      {"anim", File("out"), "--tag", "TOOLONGTAG", File("d.txt")},
      {"anim", File("out"), "--tag", "MIRTHLYA", "--version", "1.1", File("d.txt")},
  };
  for (const auto& args : cases) {
    const Result r = RunThemetool(dir_, args);
    // Status 2 marks a wrong command line, while 1 marks trouble with the input.
    EXPECT_EQ(2, r.status) << testing::PrintToString(args) << r.err;
    EXPECT_NE(std::string::npos, r.err.find("usage:"));
    EXPECT_FALSE(fs::exists(File("out")));
  }
  // The command line itself is right here, so the missing description gives status 1 and names the
  // file.
  const Result missing = RunThemetool(dir_, {"anim", File("out"), "--tag", "MIRTHLYA", File("none.txt")});
  EXPECT_EQ(1, missing.status);
  EXPECT_NE(std::string::npos, missing.err.find("none.txt: cannot open"));
}

}  // namespace
