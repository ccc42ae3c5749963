/*
 * Turns plain structs into the bytes of an animation file in memory. A test fills in a Sprite or a
 * Diff, spoils what it wants and calls the matching Build, which writes the two headers through
 * Head and then appends tables and records in file order, compressing pixels and patches on the
 * way. Numbers of several bytes go in low byte first. Where a field is optional, a set value is
 * stored as given, while the tables and streams are still written from the real data, so a file
 * can contradict itself in one place.
 */
#pragma once
// Small animation files made by hand for the tests: sprite animations of a few objects,
// steps and 4-bit pictures, and difference animations of a small 4-bit frame with
// patched frames. Every field can be set, so a test can break exactly one of them.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "animation/animation_file.h"
#include "vexlotp/implode.h"
#include "vexlotp/little_endian.h"

namespace animation_fixture {

inline std::vector<uint8_t> Compress(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> stream;
  Implode(bytes, 0, 4096, stream);
  return stream;
}

inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The 16 colours of the standard palette, as blue, green, red, reserved.
inline std::vector<uint8_t> Palette16() {
  static const uint32_t rgb[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                   0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                   0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  std::vector<uint8_t> table;
  for (uint32_t c : rgb) {
    table.push_back(static_cast<uint8_t>(c & 0xFF));          // blue
    table.push_back(static_cast<uint8_t>((c >> 8) & 0xFF));   // green
    table.push_back(static_cast<uint8_t>((c >> 16) & 0xFF));  // red
    table.push_back(0);
  }
  return table;
}

// The 40 bytes of a Windows BITMAPINFOHEADER: width at offset 4, height at 8, then one plane and
// the bit count. The callers have to append as many colours as colorsUsed says.
inline std::vector<uint8_t> InfoHeader(int32_t width, int32_t height, uint16_t bits, uint32_t colorsUsed) {
  std::vector<uint8_t> h;
  Put32(h, 40);
  Put32(h, static_cast<uint32_t>(width));
  Put32(h, static_cast<uint32_t>(height));
  Put16(h, 1);
  Put16(h, bits);
  Put32(h, 0);
  Put32(h, 0);
  Put32(h, 0);
  Put32(h, 0);
  Put32(h, colorsUsed);
  Put32(h, 0);
  return h;
}

// Rows of a DIB end on a multiple of 4 bytes: 5 pixels at 4 bits are 20 bits, (20 + 31) / 32 is 1,
// so 4 bytes; 9 pixels are 36 bits and take 8.
inline size_t Stride(int width, int bits) { return (static_cast<size_t>(width) * bits + 31) / 32 * 4; }

// The rows of a 4-bit DIB, bottom row first, from pixel indexes given top row first.
inline std::vector<uint8_t> Rows4(int width, int height, const std::vector<uint8_t>& topDown) {
  const size_t stride = Stride(width, 4);
  std::vector<uint8_t> rows(stride * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t v = topDown[static_cast<size_t>(y) * width + x] & 0x0F;
      uint8_t& b = rows[static_cast<size_t>(height - 1 - y) * stride + x / 2];
      // An even x is the high half of the byte and an odd x the low half, with the other half
      // kept: pixels 1 and 2 give 0x12.
      b = static_cast<uint8_t>(x % 2 ? (b & 0xF0) | v : (b & 0x0F) | (v << 4));
    }
  return rows;
}

// A 4-bit picture: a compressed bitmap record of kind 1.
struct Picture4 {
  int width = 4;
  int height = 4;
  std::vector<uint8_t> pixels;  // palette indexes, top row first; empty: all `fill`
  uint8_t fill = 12;            // red
};

inline std::vector<uint8_t> PictureRecord(const Picture4& p) {
  std::vector<uint8_t> pixels = p.pixels;
  if (pixels.empty()) pixels.assign(static_cast<size_t>(p.width) * p.height, p.fill);
  const std::vector<uint8_t> stream = Compress(Rows4(p.width, p.height, pixels));
  std::vector<uint8_t> r;
  // The size is stored in 16 bits, so the compressed stream has to stay below 65536 bytes. The
  // info header and a 64-byte palette come next, which puts the stream at byte 108 of the record.
  Put16(r, static_cast<uint16_t>(stream.size()));
  Put16(r, 1);
  const std::vector<uint8_t> info = InfoHeader(p.width, p.height, 4, 16);
  r.insert(r.end(), info.begin(), info.end());
  const std::vector<uint8_t> palette = Palette16();
  r.insert(r.end(), palette.begin(), palette.end());
  r.insert(r.end(), stream.begin(), stream.end());
  return r;
}

// A 1-bit mask record (kind 1, black and white): 1 where the picture is transparent.
inline std::vector<uint8_t> MaskRecord(int width, int height, const std::vector<uint8_t>& topDownBits) {
  const size_t stride = Stride(width, 1);
  // The rows start as zeros, so the loop only sets bits, the leftmost pixel in 0x80. A top row of
  // 1 0 0 0 1 becomes 0x88 and, being the top, is stored last.
  std::vector<uint8_t> rows(stride * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (topDownBits[static_cast<size_t>(y) * width + x])
        rows[static_cast<size_t>(height - 1 - y) * stride + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  const std::vector<uint8_t> stream = Compress(rows);
  std::vector<uint8_t> r;
  Put16(r, static_cast<uint16_t>(stream.size()));
  Put16(r, 1);
  const std::vector<uint8_t> info = InfoHeader(width, height, 1, 2);
  r.insert(r.end(), info.begin(), info.end());
  Put32(r, 0x00000000);
  Put32(r, 0x00FFFFFF);
  r.insert(r.end(), stream.begin(), stream.end());
  return r;
}

struct Object {
  int16_t x = 0, y = 0, dx = 0, dy = 0, width = 0, height = 0;
  uint8_t celCount = 1, ticksPerCel = 1, celCountdown = 0, currentCel = 0;
  uint8_t objectFlags = AOF_WANTSAVE, drawFlags = 0, sourceStep = 0, sourcePosition = 0;
  // Build stores at most 32 of these and does not take celCount from the list, so the two have to
  // be set together.
  std::vector<uint8_t> cels{0};
};

struct Step {
  uint16_t stepFlags = 0, duration = 1, period = 50;
  // Signed, so that a test can store -1; the default names object 0.
  std::vector<int8_t> objects{0};
  std::optional<uint16_t> objectCount;  // the stored count, when not objects.size()
};

struct Picture {
  uint8_t pictureFlags = 0;
  uint32_t keyColor = 0;
  Picture4 picture;
  std::vector<uint8_t> mask;  // for APF_MASKED without APF_COLORKEY: 1 = transparent
};

struct Header {
  std::string tag = "TESTPACK";
  std::string version = "01.00";
  uint16_t flags = 0;
  int16_t x = 0, y = 0, bgX = 0, bgY = 0;
  uint16_t width = 32, height = 32;
  // Stored counts, when not those of the tables.
  std::optional<uint16_t> objectCount, stepCount, pictureCount;
};

// The 768-byte theme file header and the 34-byte AnimationHeader.
inline std::vector<uint8_t> Head(const Header& h, uint16_t objects, uint16_t steps, uint16_t pictures) {
  std::vector<uint8_t> f(768, 0);
  // The tag goes to bytes 4 to 11 and the version to 762 to 766. Longer text is cut off, and
  // shorter text is followed by the zeros already there.
  std::memcpy(&f[4], h.tag.data(), std::min<size_t>(h.tag.size(), 8));
  std::memcpy(&f[762], h.version.data(), std::min<size_t>(h.version.size(), 5));
  Put16(f, h.flags);
  Put16(f, static_cast<uint16_t>(h.x));
  Put16(f, static_cast<uint16_t>(h.y));
  Put16(f, static_cast<uint16_t>(h.bgX));
  Put16(f, static_cast<uint16_t>(h.bgY));
  Put16(f, h.width);
  Put16(f, h.height);
  // An optional tells a stored 0 from no value: stepCount = 0 writes 0, while an unset one writes
  // the number passed in.
  Put16(f, h.objectCount.value_or(objects));
  Put16(f, h.stepCount.value_or(steps));
  Put16(f, h.pictureCount.value_or(pictures));
  // Ten 16-bit fields end at 788, and 14 zero bytes fill the animation header up to 802, where the
  // body begins.
  f.resize(802, 0);
  return f;
}

// Build writes a Diff's flags as they are, so ANF_DIFF has to be in the header from the start.
inline Header DiffHeader() {
  Header h;
  h.flags = ANF_DIFF;
  return h;
}

inline Picture4 Pic(int width, int height) {
  Picture4 p;
  p.width = width;
  p.height = height;
  return p;
}

struct Sprite {
  Header header;
  std::vector<Object> objects{Object{}};
  std::vector<Step> steps{Step{}};
  std::vector<Picture> pictures{Picture{}};
  std::optional<Picture4> background;
};

inline std::vector<uint8_t> Build(const Sprite& s) {
  Header h = s.header;
  // Set on the copy, so the caller's sprite keeps its flags and a background record comes with its
  // flag.
  if (s.background) h.flags |= ANF_BACKGROUND;
  std::vector<uint8_t> f = Head(h, static_cast<uint16_t>(s.objects.size()), static_cast<uint16_t>(s.steps.size()),
                                static_cast<uint16_t>(s.pictures.size()));
  for (const Object& o : s.objects) {
    const size_t at = f.size();
    for (int16_t v : {o.x, o.y, o.dx, o.dy, o.width, o.height, int16_t{0}}) Put16(f, static_cast<uint16_t>(v));
    for (uint8_t v : {o.celCount, o.ticksPerCel, o.celCountdown, o.currentCel, o.objectFlags, o.drawFlags,
                      o.sourceStep, o.sourcePosition})
      f.push_back(v);
    // Seven 16-bit fields and eight bytes make 22. The record is stretched to 54 before the cels
    // are copied to 22 to 53, as memcpy needs the room to exist.
    f.resize(at + 54, 0);
    std::memcpy(&f[at + 22], o.cels.data(), std::min<size_t>(o.cels.size(), 32));
  }
  for (const Step& st : s.steps) {
    const size_t at = f.size();
    Put16(f, st.stepFlags);
    Put16(f, st.duration);
    Put16(f, st.period);
    Put16(f, st.objectCount.value_or(static_cast<uint16_t>(st.objects.size())));
    f.resize(at + 18, 0);
    // The list starts after four 16-bit fields and has 10 places. Entries beyond that are dropped,
    // though the stored count still includes them.
    for (size_t i = 0; i < st.objects.size() && i < 10; ++i) f[at + 8 + i] = static_cast<uint8_t>(st.objects[i]);
  }
  for (const Picture& p : s.pictures) {
    f.push_back(p.pictureFlags);
    Put16(f, 0);
    Put16(f, 0);
    Put32(f, p.keyColor);
  }
  // A second pass, because the whole table comes before the first picture record; a mask follows
  // its own picture directly.
  for (const Picture& p : s.pictures) {
    const std::vector<uint8_t> r = PictureRecord(p.picture);
    f.insert(f.end(), r.begin(), r.end());
    // A key colour already tells which pixels are transparent, so such a picture gets no mask
    // record.
    if ((p.pictureFlags & APF_MASKED) && !(p.pictureFlags & APF_COLORKEY)) {
      std::vector<uint8_t> bits = p.mask;
      if (bits.empty()) bits.assign(static_cast<size_t>(p.picture.width) * p.picture.height, 0);
      const std::vector<uint8_t> m = MaskRecord(p.picture.width, p.picture.height, bits);
      f.insert(f.end(), m.begin(), m.end());
    }
  }
  if (s.background) {
    const std::vector<uint8_t> r = PictureRecord(*s.background);
    f.insert(f.end(), r.begin(), r.end());
  }
  return f;
}

// One patch of a difference frame: the bytes at offset of the frame's pixel bits.
struct Patch {
  uint16_t offset = 0;
  std::vector<uint8_t> bytes;
  std::optional<uint16_t> length;  // the stored length, when not bytes.size()
};

inline Patch P(uint16_t offset, std::vector<uint8_t> bytes) {
  Patch p;
  p.offset = offset;
  p.bytes = std::move(bytes);
  return p;
}

struct Frame {
  uint16_t wait = 0;
  uint8_t frameFlags = 0;
  // right and last lie one past the changed area: 8 and 4 are accepted for an 8 x 4 picture, 9 and
  // 5 are not.
  uint16_t left = 0, first = 0, right = 0, last = 0;
  std::vector<Patch> patches;
  std::optional<uint16_t> patchCount;
};

struct Diff {
  Header header = DiffHeader();
  int frameWidth = 8, frameHeight = 4;
  std::vector<uint8_t> firstPixels;  // palette indexes, top row first; empty: all 15 (white)
  uint16_t firstWait = 0, bodyFlags = 0, period = 40;
  std::optional<uint16_t> bufferSize, workSize;
  // A negative value claims top-down rows, but the rows themselves are still made for frameHeight,
  // bottom row first.
  std::optional<int32_t> infoHeight;  // the header's biHeight, when not frameHeight
  std::vector<Frame> frames;
};

inline std::vector<uint8_t> Build(const Diff& d) {
  std::vector<uint8_t> first = d.firstPixels;
  if (first.empty()) first.assign(static_cast<size_t>(d.frameWidth) * d.frameHeight, 15);
  const std::vector<uint8_t> firstStream = Compress(Rows4(d.frameWidth, d.frameHeight, first));
  std::vector<std::vector<uint8_t>> expanded, streams;
  // The work buffer must hold the largest single need: the first stream, a frame's stream, or a
  // 20-byte frame record with its expanded patches. One patch of 2 bytes expands to 12, so its
  // frame needs 32.
  size_t work = firstStream.size();
  for (const Frame& fr : d.frames) {
    std::vector<uint8_t> e;
    for (const Patch& p : fr.patches) {
      e.resize(e.size() + 6, 0);
      Put16(e, p.offset);
      Put16(e, p.length.value_or(static_cast<uint16_t>(p.bytes.size())));
      e.insert(e.end(), p.bytes.begin(), p.bytes.end());
    }
    streams.push_back(Compress(e));
    work = std::max({work, streams.back().size(), 20 + e.size()});
    expanded.push_back(std::move(e));
  }
  // The first picture is a step too, so the count is one more than the frames; objects and
  // pictures have no tables here.
  std::vector<uint8_t> f = Head(d.header, 0, static_cast<uint16_t>(d.frames.size() + 1), 0);
  const size_t pixelBytes = Stride(d.frameWidth, 4) * d.frameHeight;
  Put16(f, 0);
  Put16(f, d.bufferSize.value_or(static_cast<uint16_t>(pixelBytes)));
  Put16(f, static_cast<uint16_t>(firstStream.size()));
  Put16(f, d.firstWait);
  Put16(f, d.bodyFlags);
  Put16(f, 0);
  Put16(f, d.period);
  Put16(f, d.workSize.value_or(static_cast<uint16_t>(work)));
  const std::vector<uint8_t> info = InfoHeader(d.frameWidth, d.infoHeight.value_or(d.frameHeight), 4, 16);
  f.insert(f.end(), info.begin(), info.end());
  const std::vector<uint8_t> palette = Palette16();
  f.insert(f.end(), palette.begin(), palette.end());
  f.insert(f.end(), firstStream.begin(), firstStream.end());
  for (size_t k = 0; k < d.frames.size(); ++k) {
    const Frame& fr = d.frames[k];
    // From here to the patch count the record takes 20 bytes, the number added to the work size
    // above.
    Put32(f, 0);
    Put16(f, static_cast<uint16_t>(streams[k].size()));
    Put16(f, fr.wait);
    f.push_back(0);
    f.push_back(fr.frameFlags);
    Put16(f, fr.left);
    Put16(f, fr.first);
    Put16(f, fr.right);
    Put16(f, fr.last);
    Put16(f, fr.patchCount.value_or(static_cast<uint16_t>(fr.patches.size())));
    f.insert(f.end(), streams[k].begin(), streams[k].end());
  }
  return f;
}

}  // namespace animation_fixture
