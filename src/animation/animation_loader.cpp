// Finding animation files through the current pack's section, and loading one: the
// file is read whole and checked by the reader of the portable core, then its pictures
// are made bitmaps.
#include "animation/animation_loader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "animation/animation_player.h"
#include "animation/animation_state.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "base/string_source.h"
#include "files/file_io.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "resources/vexlo_ids.h"
#include "themes/pack_manager.h"
#include "themes/pack_profile.h"
#include "vexlo/display_class_cache.h"
#include "vexlotp/little_endian.h"
#include "winbase/shell_windows.h"

// The one animation the program holds. LoadAnimation replaces it whole and FreeLoadedAnimation
// empties it; both refuse while anything plays, because the player draws from it.
LoadedAnimation loadedAnimation;

namespace {

constexpr size_t kSectionNameCapacity = 80;
constexpr size_t kTagCapacity = 10;

// A missing string becomes the empty text, so the pointers in AnimationKeyTexts are never null
// when the key builders turn them into std::string.
const char* Text(uint16_t id) {
  const char* text = LookupString(id);
  return text ? text : "";
}

// The class is clamped to 1..3 before it picks the class word: class 3 reads
// IDS_DISPLAY_CLASS_FIRST + 2, and 0 or less reads the first. The result holds pointers to the
// strings, not copies.
AnimationKeyTexts KeyTexts(int displayClass) {
  AnimationKeyTexts texts;
  texts.prefix = Text(IDS_ANIMATION_PREFIX);
  texts.classWord = Text(static_cast<uint16_t>(IDS_DISPLAY_CLASS_FIRST + std::clamp(displayClass, 1, 3) - 1));
  texts.secondary = Text(IDS_ANIMATION_SUFFIX);
  texts.credits = Text(IDS_CREDITS_ANIMATION_KEY);
  return texts;
}

int CurrentDisplayClass() { return ProgramDisplayClass(); }

std::string Section() {
  char name[kSectionNameCapacity] = {};
  PackSectionName(name, sizeof name);
  return name;
}

// Every key name of the section, as the profile functions list them.
std::vector<std::string> AllKeyNames(const ProfileSection& section) {
  // Room for each name with its NUL, plus two for the end of the list: names of 1 and 2 characters
  // need 2 + 2 + 3 = 7.
  size_t size = 2;
  for (const ProfileEntry& entry : section.entries) size += entry.name.size() + 1;
  std::vector<wchar_t> list(size, L'\0');
  const uint32_t length = SectionKeyList(section, list.data(), static_cast<uint32_t>(list.size()));
  std::vector<std::string> names;
  // Names lie one after another, each closed by a NUL; an empty name or the returned length ends
  // the walk.
  for (uint32_t at = 0; at < length && list[at];) {
    const std::wstring name(list.data() + at);
    at += static_cast<uint32_t>(name.size()) + 1;
    names.push_back(NarrowPath(name.c_str()));
  }
  return names;
}

// Returns 0 when the key is absent, its value is empty or the resolved path does not fit. The
// buffer is then left untouched, so a caller that cleared it first still sees an empty path.
int PathOfKey(const ProfileSection& section, const std::string& key, char* buffer, size_t capacity) {
  const std::string value = SectionText(section, key.c_str(), "", kAnimationPathCapacity);
  if (value.empty()) return 0;
  // Paths relative to the profile's folder travel with a portable installation.
  const std::string path = ResolvePackPath(value, ProfileFileName());
  // The NUL counts: a buffer of 144 takes a path of at most 143 characters.
  if (path.size() + 1 > capacity) return 0;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return 1;
}

// Shared failure exit of LoadAnimation. The hourglass is taken down before the message is
// reported, and 0 is returned so that callers can return the call itself.
int LoadFailure(uint16_t message, const char* path) {
  if (message) SetPendingMessage(message, path);
  ShowHourglass(0);
  ReportPendingMessage();
  return 0;
}

}  // namespace

// Device-dependent bits go to CreateBitmap as they are; other records are converted to the
// screen's format through their header. The caller owns the bitmap; nullptr means it could not be
// made.
HBITMAP BitmapOfRecord(const CompressedBitmap& record) {
  if (record.deviceDependent)
    return CreateBitmap(record.width, record.height, record.planes, record.bitsPixel, record.bits.data());
  // The header is patched below, so a copy is changed and the record stays as it was read.
  std::vector<uint8_t> info = record.info;
  if (info.size() < sizeof(BITMAPINFOHEADER)) return nullptr;
  // The platform reads the header by its own size and the rows by its compression.
  WriteLe32(info.data(), sizeof(BITMAPINFOHEADER));
  // Offset 16 is biCompression. The record's rows are already expanded, so the header must call
  // them uncompressed.
  WriteLe32(info.data() + 16, BI_RGB);
  HDC screen = GetDC(nullptr);
  if (!screen) return nullptr;
  const auto* bmi = reinterpret_cast<const BITMAPINFO*>(info.data());
  HBITMAP bitmap = CreateDIBitmap(screen, &bmi->bmiHeader, CBM_INIT, record.bits.data(), bmi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

ProfileSection CurrentAnimationSection() {
  const std::string section = Section();
  if (section.empty()) return {};
  return ReadPackSection(section.c_str());
}

// Class 0 stands for the current display class. When class 3 has no usable key, the class 2 key of
// the same number and kind is tried; other classes have no fallback. On 0 the buffer holds the
// empty text.
int FindAnimationFileOf(const ProfileSection& section, int number, int kind, int displayClass, char* buffer,
                        size_t capacity) {
  if (!buffer || capacity == 0) return 0;
  buffer[0] = '\0';
  const int current = displayClass ? displayClass : CurrentDisplayClass();
  if (PathOfKey(section, AnimationKeyName(KeyTexts(current), number, kind), buffer, capacity)) return 1;
  if (current == 3) return PathOfKey(section, AnimationKeyName(KeyTexts(2), number, kind), buffer, capacity);
  return 0;
}

// Reads the section anew on each call; for several lookups, read it once and use
// FindAnimationFileOf.
int FindAnimationFileForClass(int number, int kind, int displayClass, char* buffer, size_t capacity) {
  if (!buffer || capacity == 0) return 0;
  buffer[0] = '\0';
  return FindAnimationFileOf(CurrentAnimationSection(), number, kind, displayClass, buffer, capacity);
}

int FindAnimationFile(int number, int kind, char* buffer, size_t capacity) {
  return FindAnimationFileForClass(number, kind, 0, buffer, capacity);
}

// Lists the wanted class only, without the fallback from class 3 to class 2 that the file lookup
// has.
int ListAnimationNumbersOf(const ProfileSection& section, int* numbers, int capacity, int displayClass) {
  if (!numbers || capacity <= 0) return 0;
  const int wanted = displayClass ? displayClass : CurrentDisplayClass();
  return ListAnimationNumbersIn(AllKeyNames(section), KeyTexts(wanted),
                                std::span<int>(numbers, static_cast<size_t>(capacity)));
}

int ListAnimationNumbers(int* numbers, int capacity, int displayClass) {
  if (!numbers || capacity <= 0) return 0;
  return ListAnimationNumbersOf(CurrentAnimationSection(), numbers, capacity, displayClass);
}

// Everything is built in a local LoadedAnimation and moved into place as the last step, so a
// failure at any point leaves the earlier animation as it was.
int LoadAnimation(const char* path) {
  // The player draws from the loaded animation: it is never replaced while it plays.
  if (!path || !path[0] || AnimationPlaying(ANIMATION_PLAY_ANY)) return 0;
  ShowHourglass(1);
  FileHandle file;
  if (!FileOpen(path, FOM_READ, file)) {
    ShowHourglass(0);
    return 0;
  }
  const int64_t size = FileSize(file);
  // Checked before the buffer is allocated; the negative test must come first, as the cast would
  // turn -1 into a huge size.
  if (size < 0 || static_cast<uint64_t>(size) > kMaxAnimationFileBytes) return LoadFailure(MSG_NOT_ANIMATION_FILE, path);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t got = 0;
  // One read may deliver less than asked, so reading goes on until the buffer is full or a read
  // gives nothing. The buffer is then cut to what arrived, and the reader judges that.
  while (got < bytes.size()) {
    const int64_t n = FileRead(file, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  FileClose(file);
  bytes.resize(got);

  char tag[kTagCapacity] = {};
  PackAnimationTag(tag, sizeof tag);
  LoadedAnimation next;
  const AnimationReadStatus status = ReadAnimationFile(std::move(bytes), tag, next.data);
  if (status != ARS_OK) return LoadFailure(AnimationReadMessage(status), path);

  // A difference animation needs no bitmaps here: its frames stay compressed in data.file, which
  // the reader has kept.
  if (!(next.data.header.flags & ANF_DIFF)) {
    next.pictures.resize(next.data.pictures.size());
    for (size_t i = 0; i < next.pictures.size(); ++i) {
      const AnimPicture& p = next.data.pictures[i];
      PictureBitmaps& b = next.pictures[i];
      b.picture.reset(BitmapOfRecord(p.picture));
      if (!b.picture) return LoadFailure(MSG_INSUFFICIENT_MEMORY, path);
      // The size is asked of the finished bitmap, which serves both record forms alike.
      BITMAP info{};
      GetObjectW(b.picture.get(), sizeof info, &info);
      b.width = info.bmWidth;
      b.height = info.bmHeight;
      // Pictures masked by a key colour have no mask record, so their mask stays empty here.
      if (p.hasMaskRecord) {
        b.mask.reset(BitmapOfRecord(p.mask));
        if (!b.mask) return LoadFailure(MSG_INSUFFICIENT_MEMORY, path);
      }
    }
    if (next.data.header.flags & ANF_BACKGROUND) {
      next.background.reset(BitmapOfRecord(next.data.background));
      if (!next.background) return LoadFailure(MSG_INSUFFICIENT_MEMORY, path);
      BITMAP info{};
      GetObjectW(next.background.get(), sizeof info, &info);
      next.backgroundWidth = info.bmWidth;
      next.backgroundHeight = info.bmHeight;
    }
    // The bitmaps hold the rows now; the records' copies are not needed.
    for (AnimPicture& p : next.data.pictures) {
      p.picture.bits = {};
      p.mask.bits = {};
    }
    next.data.background.bits = {};
  }
  next.loaded = 1;
  loadedAnimation = std::move(next);
  ShowHourglass(0);
  ReportPendingMessage();
  return 1;
}

// Points into the loaded animation itself, so the values behind it change with the next load, free
// or new origin.
const AnimationHeader* LoadedAnimationHeader() {
  return loadedAnimation.loaded ? &loadedAnimation.data.header : nullptr;
}

// Changes only the copy in memory; loading the file again brings back its own origin. Coordinates
// must fit 16 signed bits.
void SetLoadedAnimationOrigin(int x, int y) {
  if (!loadedAnimation.loaded) return;
  loadedAnimation.data.header.x = static_cast<int16_t>(x);
  loadedAnimation.data.header.y = static_cast<int16_t>(y);
}

// Does nothing while an animation plays, so playing must have ended before the call can take
// effect.
void FreeLoadedAnimation() {
  if (AnimationPlaying(ANIMATION_PLAY_ANY)) return;
  loadedAnimation = {};
}
