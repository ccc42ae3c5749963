#include "animation/animation_file.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "base/pending_message.h"
#include "base/string_source.h"
#include "resources/caldesk_ids.h"
#include "vexlotp/byte_source.h"
#include "vexlotp/dib_layout.h"
#include "vexlotp/explode.h"
#include "vexlotp/little_endian.h"
#include "vexlotp/theme_file.h"

namespace {

constexpr char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The pack's tag against the file's nine bytes; the tag is padded with NULs.
bool SameTag(const uint8_t* field, const char* tag) {
  char wanted[kThemeTagSize] = {};
  for (int i = 0; i < kThemeTagSize && tag && tag[i]; ++i) wanted[i] = tag[i];
  for (int i = 0; i < kThemeTagSize; ++i)
    if (ToUpper(static_cast<char>(field[i])) != ToUpper(wanted[i])) return false;
  return true;
}

// "NN.NN" as a number, -1 for anything else.
int VersionNumber(const char* text) {
  constexpr bool kDigitAt[5] = {true, true, false, true, true};
  for (int i = 0; i < 5; ++i) {
    const char c = text[i];
    if (kDigitAt[i] ? (c < '0' || c > '9') : c != '.') return -1;
  }
  return ((text[0] - '0') * 10 + (text[1] - '0')) * 100 + (text[3] - '0') * 10 + (text[4] - '0');
}

// The expanded size a compressed bitmap record at p (with n bytes after it) asks for,
// read before the record is, so that the pictures of one file stay within their budget.
// 0 when the record's header cannot be read or is not of a plain bitmap; the record
// reader then refuses it.
size_t RecordRowsSize(const uint8_t* p, size_t n) {
  if (n < 4) return 0;
  const uint16_t kind = ReadLe16(p + 2);
  if (kind == 0) {
    if (n < 4 + kBitmapHeaderSize) return 0;
    return static_cast<size_t>(p[12]) * ReadLe16(p + 8) * ReadLe16(p + 10);
  }
  if (n < 4 + kBitmapInfoHeaderSize) return 0;
  DibFields fields = ReadDibFields(p + 4);
  fields.size = kBitmapInfoHeaderSize;
  fields.compression = 0;
  DibLayout layout;
  return DibLayoutOf(fields, layout) ? layout.pixelBytes : 0;
}

struct Reader {
  std::span<const uint8_t> file;
  size_t at = 0;
  size_t pictureBytes = 0;

  size_t Remaining() const { return file.size() - at; }
  const uint8_t* Here() const { return file.data() + at; }

  // The next compressed bitmap record into bitmap. 1, or 0 when it is damaged, reaches
  // past the file or would take the pictures past their budget.
  int Picture(CompressedBitmap& bitmap) {
    const size_t rows = RecordRowsSize(Here(), Remaining());
    if (rows == 0 || rows > kMaxAnimationPictureBytes - pictureBytes) return 0;
    MemoryBytes memory{file, static_cast<int64_t>(at)};
    ByteSource source = MemorySource(memory);
    if (!ReadCompressedBitmapRecord(source, bitmap)) return 0;
    pictureBytes += bitmap.bits.size();
    at = static_cast<size_t>(memory.position);
    return 1;
  }
};

AnimationHeader ReadHeader(const uint8_t* p) {
  AnimationHeader h;
  h.flags = ReadLe16(p);
  h.x = static_cast<int16_t>(ReadLe16(p + 2));
  h.y = static_cast<int16_t>(ReadLe16(p + 4));
  h.bgX = static_cast<int16_t>(ReadLe16(p + 6));
  h.bgY = static_cast<int16_t>(ReadLe16(p + 8));
  h.width = ReadLe16(p + 10);
  h.height = ReadLe16(p + 12);
  h.objectCount = ReadLe16(p + 14);
  h.stepCount = ReadLe16(p + 16);
  h.pictureCount = ReadLe16(p + 18);
  return h;
}

AnimObject ReadObject(const uint8_t* p) {
  AnimObject o;
  o.x = static_cast<int16_t>(ReadLe16(p));
  o.y = static_cast<int16_t>(ReadLe16(p + 2));
  o.dx = static_cast<int16_t>(ReadLe16(p + 4));
  o.dy = static_cast<int16_t>(ReadLe16(p + 6));
  o.width = static_cast<int16_t>(ReadLe16(p + 8));
  o.height = static_cast<int16_t>(ReadLe16(p + 10));
  o.celCount = p[14];
  o.ticksPerCel = p[15];
  o.celCountdown = p[16];
  o.currentCel = p[17];
  // The run-time half of the save-under state means nothing in a file.
  o.objectFlags = static_cast<uint8_t>(p[18] & ~AOF_HASSAVE);
  o.drawFlags = p[19];
  o.sourceStep = p[20];
  o.sourcePosition = p[21];
  std::memcpy(o.cels.data(), p + 22, kMaxObjectCels);
  return o;
}

AnimStep ReadStep(const uint8_t* p) {
  AnimStep s;
  s.stepFlags = ReadLe16(p);
  s.duration = ReadLe16(p + 2);
  s.period = ReadLe16(p + 4);
  s.objectCount = ReadLe16(p + 6);
  for (int i = 0; i < kMaxStepObjects; ++i) s.objects[i] = static_cast<int8_t>(p[8 + i]);
  return s;
}

// Every index a player follows: step object lists, cel lists, take-over sources.
bool SpriteTablesSound(const AnimationData& d) {
  const int objects = static_cast<int>(d.objects.size());
  for (const AnimStep& s : d.steps) {
    if (s.objectCount > kMaxStepObjects) return false;
    for (int i = 0; i < s.objectCount; ++i)
      if (s.objects[i] < 0 || s.objects[i] >= objects) return false;
  }
  for (const AnimObject& o : d.objects) {
    if (o.celCount > kMaxObjectCels) return false;
    if (o.celCount > 0 && o.currentCel >= o.celCount) return false;
    for (int i = 0; i < o.celCount; ++i)
      if (o.cels[i] >= d.pictures.size()) return false;
    if (o.objectFlags & AOF_TAKEANY) {
      if (o.sourceStep >= d.steps.size()) return false;
      if (o.sourcePosition >= d.steps[o.sourceStep].objectCount) return false;
    }
  }
  return true;
}

AnimationReadStatus ReadSprite(Reader& r, AnimationData& d) {
  const AnimationHeader& h = d.header;
  if (h.objectCount > kMaxAnimObjects || h.pictureCount > kMaxAnimPictures) return ARS_DAMAGED;
  // The tables, and the smallest record of each picture, must fit in what is left.
  const size_t tables = kAnimObjectSize * h.objectCount + kAnimStepSize * h.stepCount +
                        kAnimPictureSize * h.pictureCount;
  constexpr size_t kSmallestRecord = 4 + kBitmapHeaderSize + 2;
  if (tables + kSmallestRecord * (h.pictureCount + ((h.flags & ANF_BACKGROUND) ? 1 : 0)) > r.Remaining())
    return ARS_DAMAGED;
  d.objects.resize(h.objectCount);
  d.steps.resize(h.stepCount);
  d.pictures.resize(h.pictureCount);
  for (AnimObject& o : d.objects) {
    o = ReadObject(r.Here());
    r.at += kAnimObjectSize;
  }
  for (AnimStep& s : d.steps) {
    s = ReadStep(r.Here());
    r.at += kAnimStepSize;
  }
  for (AnimPicture& p : d.pictures) {
    p.pictureFlags = r.Here()[0];
    p.keyColor = ReadLe32(r.Here() + 5);
    r.at += kAnimPictureSize;
  }
  if (!SpriteTablesSound(d)) return ARS_DAMAGED;
  for (AnimPicture& p : d.pictures) {
    if (!r.Picture(p.picture)) return ARS_DAMAGED;
    if ((p.pictureFlags & APF_MASKED) && !(p.pictureFlags & APF_COLORKEY)) {
      if (!r.Picture(p.mask)) return ARS_DAMAGED;
      p.hasMaskRecord = 1;
    }
  }
  if ((h.flags & ANF_BACKGROUND) && !r.Picture(d.background)) return ARS_DAMAGED;
  return ARS_OK;
}

AnimationReadStatus ReadDiff(Reader& r, AnimationData& d) {
  if (d.header.stepCount < 1 || r.Remaining() < kDiffBodyHeaderSize) return ARS_DAMAGED;
  DiffBody& b = d.diff;
  const uint8_t* p = r.Here();
  b.bufferSize = ReadLe16(p + 2);
  b.firstLength = ReadLe16(p + 4);
  b.firstWait = ReadLe16(p + 6);
  b.bodyFlags = ReadLe16(p + 8);
  b.period = ReadLe16(p + 12);
  b.workSize = ReadLe16(p + 14);
  std::memcpy(b.info.data(), p + 16, b.info.size());
  r.at += kDiffBodyHeaderSize;

  DibFields fields = ReadDibFields(b.info.data());
  DibLayout layout;
  if (fields.size < kBitmapInfoHeaderSize || fields.compression != 0 || fields.height <= 0 ||
      !DibLayoutOf(fields, layout) || layout.colors > 16 || layout.pixelBytes > b.bufferSize)
    return ARS_DAMAGED;
  // The platform reads the header by its own size: the frames' header is 40 bytes.
  WriteLe32(b.info.data(), kBitmapInfoHeaderSize);
  b.frameWidth = fields.width;
  b.frameHeight = fields.height;
  b.stride = layout.stride;

  // The first frame, expanded once here so that a stream that does not fit is refused now.
  if (b.firstLength > r.Remaining()) return ARS_DAMAGED;
  b.firstOffset = r.at;
  std::vector<uint8_t> bits(b.bufferSize);
  if (!ExplodeZeroFilled(r.file.subspan(r.at, b.firstLength), bits)) return ARS_DAMAGED;
  r.at += b.firstLength;

  // Each later frame: its record, its stream within the record buffer, its patches within
  // the frame buffer and its changed area within the picture.
  const size_t frames = d.header.stepCount - 1u;
  if (frames > 0 && b.workSize < kDiffFrameSize) return ARS_DAMAGED;
  if (frames * kDiffFrameSize > r.Remaining()) return ARS_DAMAGED;
  b.frames.resize(frames);
  std::vector<uint8_t> expanded(b.workSize > kDiffFrameSize ? b.workSize - kDiffFrameSize : 0);
  for (DiffFrame& f : b.frames) {
    if (r.Remaining() < kDiffFrameSize) return ARS_DAMAGED;
    const uint8_t* q = r.Here();
    f.packedLength = ReadLe16(q + 4);
    f.wait = ReadLe16(q + 6);
    f.frameFlags = q[9];
    f.left = ReadLe16(q + 10);
    f.first = ReadLe16(q + 12);
    f.right = ReadLe16(q + 14);
    f.last = ReadLe16(q + 16);
    f.patchCount = ReadLe16(q + 18);
    r.at += kDiffFrameSize;
    if (f.packedLength > r.Remaining() || f.packedLength > b.workSize) return ARS_DAMAGED;
    if (f.left > f.right || f.right > b.frameWidth || f.first > f.last || f.last > b.frameHeight)
      return ARS_DAMAGED;
    f.streamOffset = r.at;
    // A record without a stream has nothing but zeros after it, as the player sees it.
    if (f.packedLength == 0)
      std::fill(expanded.begin(), expanded.end(), uint8_t{0});
    else if (!ExplodeZeroFilled(r.file.subspan(r.at, f.packedLength), expanded))
      return ARS_DAMAGED;
    if (!ApplyDiffPatches(expanded, f.patchCount, bits)) return ARS_DAMAGED;
    r.at += f.packedLength;
  }
  return ARS_OK;
}

}  // namespace

AnimationReadStatus ReadAnimationFile(std::vector<uint8_t> bytes, const char* tag, AnimationData& data) {
  data = {};
  const std::span<const uint8_t> file(bytes);
  if (file.size() < static_cast<size_t>(kThemeHeaderSize)) return ARS_SHORT;
  if (!SameTag(file.data() + kThemeTagOffset, tag)) return ARS_WRONG_TAG;
  const char* version = reinterpret_cast<const char*>(file.data() + kThemeVersionOffset);
  const char* oldest = LookupString(IDS_PROGRAM_VERSION);
  const int have = VersionNumber(version);
  if (have < 0 || have < VersionNumber(oldest ? oldest : kAnimationOldestVersion)) return ARS_TOO_OLD;
  if (have > VersionNumber(kAnimationNewestVersion)) return ARS_TOO_NEW;
  if (file.size() < static_cast<size_t>(kAnimationBodyOffset)) return ARS_DAMAGED;

  AnimationData d;
  d.header = ReadHeader(file.data() + kAnimationHeaderOffset);
  Reader r{file, static_cast<size_t>(kAnimationBodyOffset)};
  const AnimationReadStatus status = (d.header.flags & ANF_DIFF) ? ReadDiff(r, d) : ReadSprite(r, d);
  if (status != ARS_OK) return status;
  if (d.header.flags & ANF_DIFF) d.file = std::move(bytes);
  data = std::move(d);
  return ARS_OK;
}

uint16_t AnimationReadMessage(AnimationReadStatus status) {
  switch (status) {
    case ARS_OK: return 0;
    case ARS_TOO_OLD: return MSG_ANIMATION_TOO_OLD;
    case ARS_TOO_NEW: return MSG_ANIMATION_TOO_NEW;
    case ARS_NO_MEMORY: return MSG_INSUFFICIENT_MEMORY;
    case ARS_SHORT:
    case ARS_WRONG_TAG:
    case ARS_DAMAGED: break;
  }
  return MSG_NOT_ANIMATION_FILE;
}

int ApplyDiffPatches(std::span<const uint8_t> expanded, int patchCount, std::span<uint8_t> bits) {
  size_t at = 0;
  for (int i = 0; i < patchCount; ++i) {
    if (expanded.size() - at < kDiffPatchHeaderSize) return 0;
    const size_t offset = ReadLe16(expanded.data() + at + 6);
    const size_t length = ReadLe16(expanded.data() + at + 8);
    at += kDiffPatchHeaderSize;
    if (expanded.size() - at < length) return 0;
    if (offset > bits.size() || bits.size() - offset < length) return 0;
    std::memcpy(bits.data() + offset, expanded.data() + at, length);
    at += length;
  }
  return 1;
}
