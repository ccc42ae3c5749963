/*
 * Reads one compressed bitmap record. The head picks the header form, the header gives the size of
 * the rows, and the stream is then exploded into a buffer of that size. Sizes are checked before
 * the buffers they govern are allocated. On failure bitmap may be partly filled, so use it only
 * after a 1.
 */
#include "vexlotp/compressed_bitmap.h"

#include "vexlotp/dib_layout.h"
#include "vexlotp/explode.h"
#include "vexlotp/little_endian.h"

namespace {

// Kind 0: rows of bmWidthBytes bytes, plane after plane.
int DeviceDependentSize(const uint8_t* p, CompressedBitmap& bitmap, size_t& size) {
  // The fields are signed: a stored 0x8000 or more turns negative and fails the checks below.
  bitmap.width = static_cast<int16_t>(ReadLe16(p + 2));
  bitmap.height = static_cast<int16_t>(ReadLe16(p + 4));
  bitmap.widthBytes = static_cast<int16_t>(ReadLe16(p + 6));
  bitmap.planes = p[8];
  bitmap.bitsPixel = p[9];
  if (bitmap.width < 1 || bitmap.height < 1 || bitmap.planes < 1 || bitmap.planes > 4) return 0;
  switch (bitmap.bitsPixel) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return 0;
  }
  // Rows are whole 16-bit words that hold the row's pixels.
  const size_t needed = (static_cast<size_t>(bitmap.width) * bitmap.bitsPixel + 15) / 16 * 2;
  // For example, 10 pixels of 4 bits need (40 + 15) / 16 * 2 = 6 bytes; a larger even widthBytes
  // is accepted as padding.
  if (bitmap.widthBytes < 2 || bitmap.widthBytes % 2 || static_cast<size_t>(bitmap.widthBytes) < needed)
    return 0;
  // At most 4 * 32767 * 32766, which fits 32 bits, so the limit is compared with the true product.
  size = static_cast<size_t>(bitmap.planes) * bitmap.height * bitmap.widthBytes;
  return size <= kMaxPictureBytes;
}

}  // namespace

int ReadCompressedBitmapRecord(ByteSource& file, CompressedBitmap& bitmap) {
  bitmap = {};
  uint8_t head[4];
  if (!SourceReadExact(file, head, sizeof head)) return 0;
  const uint16_t compressed = ReadLe16(head);
  const uint16_t kind = ReadLe16(head + 2);
  if (compressed < 2) return 0;
  size_t rowsSize = 0;
  if (kind == 0) {
    bitmap.deviceDependent = 1;
    uint8_t header[kBitmapHeaderSize];
    if (!SourceReadExact(file, header, sizeof header)) return 0;
    if (!DeviceDependentSize(header, bitmap, rowsSize)) return 0;
  } else {
    uint8_t header[kBitmapInfoHeaderSize];
    if (!SourceReadExact(file, header, sizeof header)) return 0;
    DibFields f = ReadDibFields(header);
    // The stored biSize and compression go to the platform as they are; only the fields
    // that size the record are checked.
    f.size = kBitmapInfoHeaderSize;
    f.compression = 0;
    DibLayout layout;
    if (!DibLayoutOf(f, layout)) return 0;
    const int64_t remaining = SourceRemaining(file);
    // Table and stream are checked together before info grows: 16 colours and a 100-byte stream
    // need 164 bytes.
    if (remaining < 0 || static_cast<int64_t>(4 * layout.colors) + compressed > remaining) return 0;
    bitmap.info.assign(header, header + sizeof header);
    bitmap.info.resize(sizeof header + 4 * layout.colors);
    if (!SourceReadExact(file, bitmap.info.data() + sizeof header, 4 * layout.colors)) return 0;
    rowsSize = layout.pixelBytes;
  }
  // Kind 0 has had no check of the stream's length yet.
  const int64_t remaining = SourceRemaining(file);
  if (remaining < 0 || compressed > remaining) return 0;
  std::vector<uint8_t> stream(compressed);
  if (!SourceReadExact(file, stream.data(), stream.size())) return 0;
  bitmap.bits.resize(rowsSize);
  return ExplodeZeroFilled(stream, bitmap.bits);
}
