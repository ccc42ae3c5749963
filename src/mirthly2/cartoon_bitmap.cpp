/*
 * Turns packed picture records into screen-compatible bitmaps. A record is a fixed-size head
 * followed by a compressed stream; one entry reads it from the current position of an open file,
 * the other from a resource of the pack. Both check the stream length against the bytes available,
 * then share one routine that expands the stream, checks the layout and creates the bitmap. The
 * caller owns the returned bitmap and must delete it.
 */
#include "mirthly2/cartoon_bitmap.h"

#include <cstring>
#include <span>
#include <vector>

#include "mirthly2/mirthly2_ids.h"
#include "vexlotp/dib_layout.h"
#include "vexlotp/packed_dib.h"
#include "vexlotp/vexlotp.h"

namespace {

// Holds the screen DC so that it is released on each way out of the function using it.
struct ScreenDc {
  HDC dc = GetDC(nullptr);
  ~ScreenDc() {
    if (dc) ReleaseDC(nullptr, dc);
  }
};

// Head and stream in memory: expand the stream through the support library into a
// zero-filled block of X bytes, widen a gray record's pixels, make the bitmap.
HBITMAP BitmapFromRecord(const PackedDibHead& head, std::span<const uint8_t> stream) {
  // Repeated here because the resource path does not test the kind itself.
  if (head.kind < PDK_PLAIN0 || head.kind > PDK_GRAY2) return nullptr;
  if (stream.size() != head.compressed || head.compressed > 0xFFFF) return nullptr;
  // The lower limit makes sure a whole info header can be read from the block; the upper one
  // bounds the allocation.
  if (head.expanded < kBitmapInfoHeaderSize || head.expanded > kMaxPictureBytes) return nullptr;
  std::vector<uint8_t> block(head.expanded, 0);
  if (!DECODEBITSFROMBUFFER(stream.data(), block.data(), static_cast<WORD>(stream.size()),
                            static_cast<DWORD>(block.size())))
    return nullptr;
  DibLayout layout;
  if (!DibLayoutOf(ReadDibFields(block.data()), layout)) return nullptr;
  const size_t bitsOffset = kBitmapInfoHeaderSize + 4 * layout.colors;
  // The offset is compared first, since the unsigned subtraction would wrap if the colour table
  // ran past the block.
  if (bitsOffset > block.size() || layout.pixelBytes > block.size() - bitsOffset) return nullptr;
  std::span<uint8_t> pixels(block.data() + bitsOffset, layout.pixelBytes);
  if (head.kind == PDK_GRAY2) WidenGrayPixels(pixels);
  ScreenDc screen;
  if (!screen.dc) return nullptr;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(block.data());
  // CBM_INIT copies the pixels into the new bitmap, so the block may be freed on return.
  return CreateDIBitmap(screen.dc, &info->bmiHeader, CBM_INIT, pixels.data(), info, DIB_RGB_COLORS);
}

// A short read at the end of the file counts as failure, although ReadFile itself succeeds.
int ReadAll(HANDLE file, void* buffer, DWORD size) {
  DWORD got = 0;
  return ReadFile(file, buffer, size, &got, nullptr) && got == size;
}

}  // namespace

HBITMAP CartoonFromFile(HANDLE file, bool* found) {
  *found = false;
  uint8_t raw[kPackedDibHeadSize];
  if (!ReadAll(file, raw, sizeof raw)) return nullptr;
  const PackedDibHead head = ReadPackedDibHead(raw);
  if (head.kind < PDK_PLAIN0 || head.kind > PDK_GRAY2) return nullptr;
  *found = true;
  LARGE_INTEGER here{}, end{};
  if (!SetFilePointerEx(file, LARGE_INTEGER{}, &here, FILE_CURRENT) || !GetFileSizeEx(file, &end))
    return nullptr;
  // A stream longer than the rest of the file is refused before anything is allocated.
  if (head.compressed > 0xFFFF || head.compressed > end.QuadPart - here.QuadPart) return nullptr;
  // The file now stands just after the head, so here marked the start of the stream.
  std::vector<uint8_t> stream(head.compressed);
  if (!stream.empty() && !ReadAll(file, stream.data(), head.compressed)) return nullptr;
  return BitmapFromRecord(head, stream);
}

HBITMAP PlaceholderBitmap(HINSTANCE pack, int displayClass) {
  const int id = displayClass == 1   ? MIRTHLY_PLACEHOLDER_CLASS1
                 : displayClass == 3 ? MIRTHLY_PLACEHOLDER_CLASS3
                                     : MIRTHLY_PLACEHOLDER_CLASS2;
  HRSRC found = FindResourceA(pack, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(MIRTHLY_RECORD_TYPE));
  if (!found) return nullptr;
  const DWORD size = SizeofResource(pack, found);
  HGLOBAL loaded = LoadResource(pack, found);
  const auto* bytes = static_cast<const uint8_t*>(loaded ? LockResource(loaded) : nullptr);
  // The size test must precede the subtraction below, which would otherwise wrap for a record
  // shorter than its head.
  if (!bytes || size < kPackedDibHeadSize) return nullptr;
  const PackedDibHead head = ReadPackedDibHead(bytes);
  const size_t available = size - kPackedDibHeadSize;
  if (head.compressed > available) return nullptr;
  return BitmapFromRecord(head, std::span(bytes + kPackedDibHeadSize, head.compressed));
}
