/*
 * Turns a parsed animation description into the bytes of an animation file. BuildAnimationFile
 * starts the file with the theme header, adds a header common to both kinds and hands over to the
 * sprite or the difference body. Each step appends to the same vector, low byte first, so the
 * order of the calls is the file format. Sizes that go into 16-bit fields are checked against
 * kMaxField16, and a failure comes back as 0 with a message naming the description's line.
 */
#include "animation_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "animation_format.h"
#include "theme_builder.h"
#include "vexlotp/dib_layout.h"
#include "vexlotp/implode.h"
#include "vexlotp/implode_codes.h"
#include "vexlotp/little_endian.h"

namespace {

std::string At(const AnimationDescription& d, int line) { return d.source + ":" + std::to_string(line) + ": "; }

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

std::vector<uint8_t> Compress(const uint8_t* data, size_t size) {
  std::vector<uint8_t> stream;
  Implode(std::span<const uint8_t>(data, size), implode::kLiteralModePlain, 4096, stream);
  return stream;
}

// A compressed bitmap record of a device-independent bitmap: the stream's length, kind
// 1, the header and colour table, the stream of the rows.
int AppendBitmapRecord(const std::vector<uint8_t>& dib, std::vector<uint8_t>& out, std::string& what) {
  const DibFields f = ReadDibFields(dib.data());
  DibLayout layout;
  DibLayoutOf(f, layout);
  // A colour table entry takes 4 bytes, so with 16 colours the rows begin at 40 + 64 = 104.
  const size_t head = kBitmapInfoHeaderSize + 4 * layout.colors;
  const std::vector<uint8_t> stream = Compress(dib.data() + head, layout.pixelBytes);
  // Tested before anything is appended, so a refusal leaves out unchanged.
  if (stream.size() > kMaxField16) {
    what = "compresses to " + std::to_string(stream.size()) + " bytes; a bitmap record holds at most 65535";
    return 0;
  }
  Put16(out, static_cast<uint16_t>(stream.size()));
  Put16(out, 1);
  const size_t at = out.size();
  out.insert(out.end(), dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(head));
  // The copied header is adjusted to the record: its own size, compression 0 and the byte count of
  // the unpacked rows. An index is kept rather than a pointer, because insert can move the
  // vector's storage.
  WriteLe32(&out[at], kBitmapInfoHeaderSize);
  WriteLe32(&out[at + 16], 0);
  WriteLe32(&out[at + 20], static_cast<uint32_t>(layout.pixelBytes));
  out.insert(out.end(), stream.begin(), stream.end());
  return 1;
}

// Writes 34 bytes: ten 16-bit fields and 14 zero bytes. A difference animation passes its frame
// count as steps and 0 for objects and pictures. A negative position keeps its low 16 bits, so -1
// becomes 0xFFFF.
void AppendHeader(const AnimationDescription& d, uint16_t objects, uint16_t steps, uint16_t pictures,
                  std::vector<uint8_t>& out) {
  Put16(out, d.flags);
  Put16(out, static_cast<uint16_t>(d.x));
  Put16(out, static_cast<uint16_t>(d.y));
  Put16(out, static_cast<uint16_t>(d.bgX));
  Put16(out, static_cast<uint16_t>(d.bgY));
  Put16(out, d.width);
  Put16(out, d.height);
  Put16(out, objects);
  Put16(out, steps);
  Put16(out, pictures);
  out.resize(out.size() + 14, 0);  // the player's run-time handles
}

// Writes three tables with entries of fixed size, then the bitmap records: each picture's bitmap
// followed by its mask if it has one, and the background last. The tables hold no offsets to the
// records, so this order must not change. On 0, out keeps what was written so far.
int AppendSpriteBody(const AnimationDescription& d, std::vector<uint8_t>& out, std::string& problem) {
  for (const DescribedObject& o : d.objects) {
    Put16(out, static_cast<uint16_t>(o.x));
    Put16(out, static_cast<uint16_t>(o.y));
    Put16(out, static_cast<uint16_t>(o.dx));
    Put16(out, static_cast<uint16_t>(o.dy));
    Put16(out, static_cast<uint16_t>(o.width));
    Put16(out, static_cast<uint16_t>(o.height));
    Put16(out, 0);  // save-under bitmap
    out.push_back(static_cast<uint8_t>(o.cels.size()));
    out.push_back(o.ticksPerCel);
    out.push_back(0);  // cel countdown
    out.push_back(0);  // current cel
    out.push_back(o.objectFlags);
    out.push_back(o.drawFlags);
    out.push_back(o.sourceStep);
    out.push_back(o.sourcePosition);
    // Padded with zeros to kMaxCels; the count written above tells how many are real. The
    // description must not hold more than kMaxCels, or the copy would run past the array.
    std::array<uint8_t, kMaxCels> cels{};
    std::copy(o.cels.begin(), o.cels.end(), cels.begin());
    out.insert(out.end(), cels.begin(), cels.end());
  }
  for (const DescribedStep& s : d.steps) {
    Put16(out, s.stepFlags);
    Put16(out, s.duration);
    Put16(out, s.period);
    Put16(out, static_cast<uint16_t>(s.objects.size()));
    // Padded in the same way, with kMaxStepObjects as the limit. A negative entry keeps its bits,
    // so -1 is written as 0xFF.
    std::array<uint8_t, kMaxStepObjects> list{};
    std::transform(s.objects.begin(), s.objects.end(), list.begin(), [](int8_t v) { return static_cast<uint8_t>(v); });
    out.insert(out.end(), list.begin(), list.end());
  }
  for (const DescribedPicture& p : d.pictures) {
    out.push_back(p.pictureFlags);
    Put16(out, 0);  // picture bitmap
    Put16(out, 0);  // mask bitmap
    Put32(out, p.keyColor);
  }
  std::string what;
  for (const DescribedPicture& p : d.pictures) {
    if (!AppendBitmapRecord(p.bitmap.dib, out, what)) {
      problem = At(d, p.line) + "picture \"" + p.name + "\" " + what;
      return 0;
    }
    if (!p.maskDib.empty() && !AppendBitmapRecord(p.maskDib, out, what)) {
      problem = At(d, p.line) + "the mask of picture \"" + p.name + "\" " + what;
      return 0;
    }
  }
  // AppendHeader has written the same flags, so header and body agree on whether a background
  // record follows.
  if ((d.flags & kHeaderBackground) && !AppendBitmapRecord(d.background.dib, out, what)) {
    problem = At(d, d.backgroundLine) + "the background " + what;
    return 0;
  }
  return 1;
}

// The frame's pixel bits with the bits past each row's last pixel cleared, so that
// padding never counts as a change.
std::vector<uint8_t> FrameBits(const DescribedBitmap& b) {
  const int rows = b.height;
  std::vector<uint8_t> bits(b.dib.begin() + static_cast<std::ptrdiff_t>(b.bitsOffset),
                            b.dib.begin() + static_cast<std::ptrdiff_t>(b.bitsOffset + b.stride * rows));
  // Two pixels share a byte, the left one in the high half. A row of 5 pixels uses 3 bytes: the
  // third keeps only its high half, and the fourth byte of the stride is zeroed.
  const size_t used = (static_cast<size_t>(b.width) + 1) / 2;
  for (int row = 0; row < rows; ++row) {
    uint8_t* p = bits.data() + b.stride * row;
    if (b.width % 2) p[used - 1] &= 0xF0;
    std::fill(p + used, p + b.stride, 0);
  }
  return bits;
}

// The rectangle of changed pixels: columns [left, right), rows [first, last) counted
// from the bottom row; all 0 when nothing changed.
struct ChangedArea {
  uint16_t left = 0, first = 0, right = 0, last = 0;
};

ChangedArea AreaOfChange(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after, size_t stride) {
  size_t left = SIZE_MAX, right = 0, first = SIZE_MAX, last = 0;
  for (size_t k = 0; k < after.size(); ++k) {
    const uint8_t changed = before[k] ^ after[k];
    if (!changed) continue;
    const size_t row = k / stride, column = k % stride;
    // Narrows the byte to its changed pixels. With a stride of 4, a change in only the low half of
    // byte 6 is row 1, column 2, pixel 5, which gives left 5, right 6, first 1, last 2.
    const size_t low = 2 * column + ((changed & 0xF0) ? 0 : 1);
    const size_t high = 2 * column + ((changed & 0x0F) ? 1 : 0);
    left = std::min(left, low);
    right = std::max(right, high + 1);
    first = std::min(first, row);
    last = std::max(last, row + 1);
  }
  ChangedArea area;
  if (first == SIZE_MAX) return area;
  area.left = static_cast<uint16_t>(left);
  area.right = static_cast<uint16_t>(right);
  area.first = static_cast<uint16_t>(first);
  area.last = static_cast<uint16_t>(last);
  return area;
}

// Uses the stride, size and colours of the first frame for the whole animation, so there must be
// at least one frame and the others must have the same layout.
int AppendDiffBody(const AnimationDescription& d, std::vector<uint8_t>& out, std::string& problem) {
  const DescribedBitmap& firstBitmap = d.frames[0].bitmap;
  const size_t bufferSize = firstBitmap.stride * static_cast<size_t>(firstBitmap.height);
  // The buffer size and the patch offsets are 16-bit fields. A frame of 640 x 480 needs 320 * 480
  // = 153600 bytes and is refused.
  if (bufferSize > kMaxField16) {
    problem = At(d, d.frames[0].line) + "a frame's pixels take " + std::to_string(bufferSize) +
              " bytes; a difference animation's frame holds at most 65535 (" + std::to_string(firstBitmap.width) +
              " x " + std::to_string(firstBitmap.height) + " is too large)";
    return 0;
  }
  std::vector<uint8_t> previous = FrameBits(firstBitmap);
  const std::vector<uint8_t> firstStream = Compress(previous.data(), previous.size());
  if (firstStream.size() > kMaxField16) {
    problem = At(d, d.frames[0].line) + "the first frame compresses to " + std::to_string(firstStream.size()) +
              " bytes; its record holds at most 65535";
    return 0;
  }
  // Grows to the largest packed stream or unpacked patch block with kDiffFrameBytes added. It is
  // written ahead of the frame records, so these are collected in a vector of their own first.
  size_t work = firstStream.size();
  std::vector<uint8_t> records;
  for (size_t k = 1; k < d.frames.size(); ++k) {
    const DescribedFrame& frame = d.frames[k];
    const std::vector<uint8_t> bits = FrameBits(frame.bitmap);
    uint16_t count = 0;
    const std::vector<uint8_t> patches = MakePatches(previous, bits, count);
    const std::vector<uint8_t> stream = Compress(patches.data(), patches.size());
    if (stream.size() > kMaxField16 || kDiffFrameBytes + patches.size() > kMaxField16) {
      problem = At(d, frame.line) + "the frame's changes take " + std::to_string(kDiffFrameBytes + patches.size()) +
                " bytes (" + std::to_string(stream.size()) + " compressed); a frame record holds at most 65535";
      return 0;
    }
    work = std::max({work, stream.size(), kDiffFrameBytes + patches.size()});
    const ChangedArea area = AreaOfChange(previous, bits, firstBitmap.stride);
    // A frame equal to the one before still gets a record, with an all-zero area and count 0, so
    // its wait is kept and the number of records stays one below the frame count in the header.
    Put32(records, 0);
    Put16(records, static_cast<uint16_t>(stream.size()));
    Put16(records, frame.wait);
    records.push_back(0);
    records.push_back(frame.dissolve ? kFrameDissolve : 0);
    Put16(records, area.left);
    Put16(records, area.first);
    Put16(records, area.right);
    Put16(records, area.last);
    Put16(records, count);
    records.insert(records.end(), stream.begin(), stream.end());
    // The next frame is compared with this one, not with the first, so the patches only fit when
    // applied in order.
    previous = bits;
  }
  Put16(out, 0);
  Put16(out, static_cast<uint16_t>(bufferSize));
  Put16(out, static_cast<uint16_t>(firstStream.size()));
  Put16(out, d.frames[0].wait);
  Put16(out, d.frames[0].dissolve ? kDiffDissolveFirst : 0);
  Put16(out, 0);
  Put16(out, d.period);
  Put16(out, static_cast<uint16_t>(work));
  const size_t info = out.size();
  out.insert(out.end(), firstBitmap.dib.begin(), firstBitmap.dib.begin() + kBitmapInfoHeaderSize);
  WriteLe32(&out[info], kBitmapInfoHeaderSize);
  WriteLe32(&out[info + 16], 0);
  WriteLe32(&out[info + 20], static_cast<uint32_t>(bufferSize));
  WriteLe32(&out[info + 32], 16);
  WriteLe32(&out[info + 36], 0);
  // The table has 16 entries whatever the bitmap's own count; the rest are zeros. Frame records
  // carry no colours, so this one table serves the whole animation.
  for (size_t k = 0; k < 16; ++k) {
    const uint8_t* q = firstBitmap.dib.data() + kBitmapInfoHeaderSize + 4 * k;
    if (k < firstBitmap.colors) {
      out.insert(out.end(), q, q + 3);
      out.push_back(0);
    } else {
      Put32(out, 0);
    }
  }
  out.insert(out.end(), firstStream.begin(), firstStream.end());
  out.insert(out.end(), records.begin(), records.end());
  return 1;
}

}  // namespace

// Scans once from the front. Changes at bytes 3 and 6 alone give one patch with offset 3 and
// length 4, which also carries the unchanged bytes 4 and 5. Offsets and lengths are cut to 16
// bits, so the input may hold at most 65535 bytes, which AppendDiffBody checks beforehand.
std::vector<uint8_t> MakePatches(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                 uint16_t& count) {
  std::vector<uint8_t> out;
  count = 0;
  size_t k = 0;
  const size_t n = std::min(before.size(), after.size());
  while (k < n) {
    if (before[k] == after[k]) {
      ++k;
      continue;
    }
    // A run of changes, joined with the next run when fewer bytes than a patch head lie
    // unchanged between them.
    size_t end = k + 1;
    for (;;) {
      while (end < n && before[end] != after[end]) ++end;
      size_t gapEnd = end;
      while (gapEnd < n && gapEnd - end < kPatchHeadBytes && before[gapEnd] == after[gapEnd]) ++gapEnd;
      // A gap of exactly kPatchHeadBytes is joined too, since the byte where the scan stopped is
      // tested here. Unchanged bytes after the last change never enter a patch.
      if (gapEnd < n && before[gapEnd] != after[gapEnd]) {
        end = gapEnd;
        continue;
      }
      break;
    }
    out.resize(out.size() + 6, 0);
    Put16(out, static_cast<uint16_t>(k));
    Put16(out, static_cast<uint16_t>(end - k));
    out.insert(out.end(), after.begin() + static_cast<std::ptrdiff_t>(k), after.begin() + static_cast<std::ptrdiff_t>(end));
    ++count;
    k = end;
  }
  return out;
}

// A kind other than DESCRIBED_DIFF is written as a sprite animation. On 0, file may hold an
// unfinished part and must not be used.
int BuildAnimationFile(const AnimationDescription& d, const std::string& tag, const std::string& version,
                       std::vector<uint8_t>& file, std::string& problem) {
  if (!MakeThemeHeader(tag, version, file, problem)) return 0;
  if (d.kind == DESCRIBED_DIFF) {
    AppendHeader(d, 0, static_cast<uint16_t>(d.frames.size()), 0, file);
    return AppendDiffBody(d, file, problem);
  }
  AppendHeader(d, static_cast<uint16_t>(d.objects.size()), static_cast<uint16_t>(d.steps.size()),
               static_cast<uint16_t>(d.pictures.size()), file);
  return AppendSpriteBody(d, file, problem);
}
