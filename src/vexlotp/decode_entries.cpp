// Decoding compressed bytes from a buffer or a file into the caller's output area, and
// compressed bitmap records into bitmaps.
#include <vector>

#include "vexlotp/compressed_bitmap.h"
#include "vexlotp/explode.h"
#include "vexlotp/handle_source.h"
#include "vexlotp/little_endian.h"
#include "vexlotp/vexlotp.h"

VEXLOTPAPI int WINAPI DECODEBITSFROMBUFFER(const void* source, void* destination, WORD count,
                                           DWORD destinationSize) {
  if (!source || !destination) return 0;
  const std::span<const uint8_t> in(static_cast<const uint8_t*>(source), count);
  return ExplodeZeroFilled(in, std::span<uint8_t>(static_cast<uint8_t*>(destination), destinationSize));
}

VEXLOTPAPI int WINAPI DECODEBITSFROMFILE(HANDLE file, void* destination, WORD count, DWORD destinationSize) {
  if (!destination) return 0;
  std::vector<uint8_t> in(count);
  ByteSource source = HandleSource(file);
  // Whatever the file holds of the count is decoded; a stream cut short ends early.
  size_t got = 0;
  while (got < in.size()) {
    const int64_t n = source.read(source.context, in.data() + got, in.size() - got);
    if (n < 0) return 0;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  in.resize(got);
  return ExplodeZeroFilled(in, std::span<uint8_t>(static_cast<uint8_t*>(destination), destinationSize));
}

VEXLOTPAPI HBITMAP WINAPI LOADCOMPRESSEDBITMAP(HANDLE file) {
  ByteSource source = HandleSource(file);
  CompressedBitmap record;
  if (!ReadCompressedBitmapRecord(source, record)) return nullptr;
  if (record.deviceDependent)
    return CreateBitmap(record.width, record.height, record.planes, record.bitsPixel, record.bits.data());
  // The platform reads the header by its own size and the rows by its compression: both
  // are made to say what the rows were sized as (40 bytes, uncompressed).
  WriteLe32(record.info.data(), sizeof(BITMAPINFOHEADER));
  WriteLe32(record.info.data() + 16, BI_RGB);
  HDC screen = GetDC(nullptr);
  if (!screen) return nullptr;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(record.info.data());
  HBITMAP bitmap = CreateDIBitmap(screen, &info->bmiHeader, CBM_INIT, record.bits.data(), info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}
