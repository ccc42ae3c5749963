/*
 * Access to the profile file for the pack code: callers pass and receive UTF-8, and names and
 * values are converted to wide text around each profile call. ProfileText and WriteProfileText go
 * to the file each time, while SectionKeyNames, SectionText and SectionInteger answer from the
 * section ReadPackSection returned. Both text readers end in CutText, which enforces the caller's
 * byte limit.
 */
#include "themes/pack_profile.h"

#include <windows.h>

#include <array>
#include <cstdlib>

#include "base/shell_state.h"
#include "files/wide_path.h"

namespace {

// Null becomes empty text, so the profile calls never get a null key or value, which would make
// them list keys or delete an entry.
std::wstring Wide(const char* text) { return WidePath(text ? text : ""); }

std::wstring ProfileW() { return Wide(ProfileFileName()); }

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// "C:...", "\\server\..." and "\..." name their place themselves.
bool IsRooted(const std::string& path) {
  if (path.size() >= 2 && path[1] == ':') return true;
  return !path.empty() && IsSeparator(path[0]);
}

// The names of a key list as the profile functions write it.
std::vector<std::string> KeyNamesOfList(const wchar_t* list, DWORD length) {
  std::vector<std::string> names;
  for (DWORD at = 0; at < length && list[at];) {
    const std::wstring name(list + at);
    // Steps past the name and its terminator. A list cut to A, null, BC has length 4: at goes 0,
    // 2, 5, and 5 > 4 drops BC.
    at += static_cast<DWORD>(name.size()) + 1;
    // A list cut by the buffer ends in a name without its terminator: leave it out.
    if (at > length) break;
    names.push_back(NarrowPath(name.c_str()));
  }
  return names;
}

// At most capacity - 1 bytes, cut at a character boundary, never inside a UTF-8 sequence.
std::string CutText(const wchar_t* wide, size_t capacity) {
  std::string text = NarrowPath(wide);
  if (capacity && text.size() > capacity - 1) {
    // With capacity 4, the five bytes of "abéc" start at cut 3, the second byte of é; the loop
    // steps back to 2 and leaves "ab".
    size_t cut = capacity - 1;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text.resize(cut);
  }
  return text;
}

int IntegerOfText(const std::string& text, int fallback) {
  const char* start = text.c_str();
  while (*start == ' ' || *start == '\t') ++start;
  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  // No digits or a value outside 16 bits gives fallback, not a clamped number; text after the
  // digits is ignored, so "12x" is 12.
  if (end == start || value < -32768 || value > 32767) return fallback;
  return static_cast<int>(value);
}

}  // namespace

std::string ProfileText(const char* section, const char* key, const char* fallback, size_t capacity) {
  // Each UTF-16 unit becomes at least one UTF-8 byte, so capacity units plus a terminator always
  // suffice for capacity - 1 bytes.
  std::vector<wchar_t> wide(capacity + 1, L'\0');
  GetPrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(fallback).c_str(), wide.data(),
                           static_cast<DWORD>(wide.size()), ProfileW().c_str());
  return CutText(wide.data(), capacity);
}

ProfileSection ReadPackSection(const char* section) {
  ProfileSection read;
  ReadProfileSection(ProfileW().c_str(), Wide(section).c_str(), &read);
  return read;
}

std::vector<std::string> SectionKeyNames(const ProfileSection& section) {
  std::array<wchar_t, kPackKeyListCapacity> list{};
  const uint32_t length = SectionKeyList(section, list.data(), static_cast<uint32_t>(list.size()));
  return KeyNamesOfList(list.data(), length);
}

std::string SectionText(const ProfileSection& section, const char* key, const char* fallback, size_t capacity) {
  std::vector<wchar_t> wide(capacity + 1, L'\0');
  SectionString(section, Wide(key).c_str(), Wide(fallback).c_str(), wide.data(),
                static_cast<uint32_t>(wide.size()));
  return CutText(wide.data(), capacity);
}

int SectionInteger(const ProfileSection& section, const char* key, int fallback) {
  return IntegerOfText(SectionText(section, key, "", 32), fallback);
}

int WriteProfileText(const char* section, const char* key, const char* value) {
  return WritePrivateProfileStringW(Wide(section).c_str(), Wide(key).c_str(), Wide(value).c_str(),
                                    ProfileW().c_str())
             ? 1
             : 0;
}

std::string ResolvePackPath(const std::string& master, const std::string& profileFile) {
  // An empty master stays empty, so PackFileExists refuses it instead of being asked about the
  // profile's folder.
  if (master.empty() || IsRooted(master)) return master;
  const size_t slash = profileFile.find_last_of("\\/");
  if (slash == std::string::npos) return master;
  return profileFile.substr(0, slash + 1) + master;
}

int PackFileExists(const std::string& path) {
  if (path.empty()) return 0;
  const DWORD attributes = GetFileAttributesW(Wide(path.c_str()).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
