/*
 * Reads a packed bitmap record from a file or from memory into a PackedDib. Both readers parse the
 * head, check it against the bytes available before allocating or slicing, and hand the stream to
 * Expand, which decompresses it, checks the bitmap header and only then sets the geometry. A
 * failure there can leave dib.data already replaced, so dib is meaningful only after a 1.
 */
#include "vexlotp/packed_dib.h"

#include <array>

#include "vexlotp/dib_layout.h"
#include "vexlotp/explode.h"
#include "vexlotp/little_endian.h"

namespace {

constexpr std::array<uint8_t, 4> kGrayIndex = {0, 7, 8, 15};

int HeadIsSane(const PackedDibHead& head, int64_t available) {
  if (head.kind < PDK_PLAIN0 || head.kind > PDK_GRAY2) return 0;
  if (head.compressed < 2 || static_cast<int64_t>(head.compressed) > available) return 0;
  return head.expanded >= kBitmapInfoHeaderSize && head.expanded <= kMaxPictureBytes;
}

// Expands the stream and checks the bitmap it holds; widens a kind 2 record.
int Expand(const PackedDibHead& head, std::span<const uint8_t> stream, PackedDib& dib) {
  dib.data.assign(head.expanded, 0);
  if (!ExplodeZeroFilled(stream, dib.data)) return 0;
  const DibFields f = ReadDibFields(dib.data.data());
  DibLayout layout;
  if (f.size < kBitmapInfoHeaderSize || f.size > head.expanded || !DibLayoutOf(f, layout)) return 0;
  if (head.kind == PDK_GRAY2 && f.bitCount != 4) return 0;
  const size_t bits = f.size + 4 * layout.colors;
  // The first test keeps the subtraction from wrapping: with 1000 expanded bytes and bits at 104,
  // at most 896 pixel bytes pass.
  if (bits > head.expanded || layout.pixelBytes > head.expanded - bits) return 0;
  if (head.kind == PDK_GRAY2) WidenGrayPixels(std::span<uint8_t>(dib.data.data() + bits, layout.pixelBytes));
  dib.bitsOffset = bits;
  dib.width = f.width;
  dib.height = f.height;
  dib.bitCount = f.bitCount;
  return 1;
}

}  // namespace

PackedDibHead ReadPackedDibHead(const uint8_t* p) {
  return {static_cast<int16_t>(ReadLe16(p)), ReadLe32(p + 2), ReadLe32(p + 6)};
}

void WidenGrayPixels(std::span<uint8_t> pixels) {
  // Going down from the end keeps unread input intact, since the writes to 2k and 2k + 1 never
  // land below k.
  for (size_t k = pixels.size() / 2; k-- > 0;) {
    const uint8_t b = pixels[k];
    // The low four bits make the first output byte: 0x1B becomes 0x8F, then 0x07.
    pixels[2 * k] = static_cast<uint8_t>(kGrayIndex[(b >> 2) & 3] * 16 + kGrayIndex[b & 3]);
    pixels[2 * k + 1] = static_cast<uint8_t>(kGrayIndex[(b >> 6) & 3] * 16 + kGrayIndex[(b >> 4) & 3]);
  }
}

int ReadPackedDibRecord(ByteSource& file, PackedDib& dib) {
  uint8_t bytes[kPackedDibHeadSize];
  if (!SourceReadExact(file, bytes, sizeof bytes)) return 0;
  const PackedDibHead head = ReadPackedDibHead(bytes);
  if (!HeadIsSane(head, SourceRemaining(file))) return 0;
  std::vector<uint8_t> stream(head.compressed);
  if (!SourceReadExact(file, stream.data(), stream.size())) return 0;
  return Expand(head, stream, dib);
}

int ReadPackedDibBytes(std::span<const uint8_t> record, PackedDib& dib) {
  if (record.size() < kPackedDibHeadSize) return 0;
  const PackedDibHead head = ReadPackedDibHead(record.data());
  if (!HeadIsSane(head, static_cast<int64_t>(record.size() - kPackedDibHeadSize))) return 0;
  return Expand(head, record.subspan(kPackedDibHeadSize, head.compressed), dib);
}
