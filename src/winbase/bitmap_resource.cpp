/*
 * Validates a packed bitmap's header, works out where its pixel rows start, and returns pointers
 * into the caller's bytes. FindBitmapResource locates the data and leaves the checking to
 * ReadBitmapResource. Nothing is copied, so a result is usable only while those bytes stay in
 * memory.
 */
#include "winbase/bitmap_resource.h"

BitmapResource ReadBitmapResource(std::span<const uint8_t> data) {
  const uint8_t* bytes = data.data();
  const uint64_t size = data.size();
  if (!bytes || size < sizeof(BITMAPINFOHEADER)) return {};
  const auto* info = reinterpret_cast<const BITMAPINFO*>(bytes);
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > size || header.biPlanes != 1) return {};
  // Rows from the bottom up, as bitmap resources are stored; a top-down one is left to LoadBitmap.
  if (header.biWidth <= 0 || header.biHeight <= 0 || header.biWidth > 4096 || header.biHeight > 4096) return {};
  const int bits = header.biBitCount;
  if (bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return {};
  if (header.biCompression != BI_RGB && !(header.biCompression == BI_BITFIELDS && (bits == 16 || bits == 32))) {
    return {};
  }
  uint64_t colours = header.biClrUsed;
  // Zero means a full colour table: 16 entries at 4 bits, 256 at 8.
  if (!colours && bits <= 8) colours = uint64_t{1} << bits;
  if (colours > 256) return {};
  // A plain 40-byte header is followed by three 4-byte colour masks; longer headers hold the masks
  // themselves.
  const uint64_t masks = header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER) ? 3 : 0;
  const uint64_t offset = header.biSize + (colours + masks) * sizeof(RGBQUAD);
  const int64_t height = header.biHeight;
  // Rows are padded to whole 4-byte units: 9 pixels at 4 bits are 36 bits, so 8 bytes.
  const uint64_t stride = (static_cast<uint64_t>(header.biWidth) * bits + 31) / 32 * 4;
  if (offset + stride * static_cast<uint64_t>(height) > size) return {};
  return {info, bytes + offset, {header.biWidth, static_cast<LONG>(height)}};
}

BitmapResource FindBitmapResource(HINSTANCE module, int id) {
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), reinterpret_cast<LPCSTR>(RT_BITMAP));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (!bytes) return {};
  return ReadBitmapResource({bytes, static_cast<size_t>(SizeofResource(module, found))});
}
