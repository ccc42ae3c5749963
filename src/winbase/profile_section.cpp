#include "winbase/profile_section.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

namespace {

// The first read takes most sections whole; a larger one is read again into a buffer
// twice as large, up to this many characters.
constexpr size_t kFirstSectionSize = 4096;
constexpr size_t kLargestSectionSize = size_t{1} << 24;

// The profile functions count CR and ^Z (DOS end of file) as blanks too.
bool IsBlank(wchar_t c) { return c == L' ' || (c >= L'\t' && c <= L'\r') || c == 0x1A; }

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

// Names are told apart as the profile functions tell them: case is ignored for the
// letters A to Z only ("\u00c4" and "\u00e4" are two names).
bool SameName(const std::wstring& name, const wchar_t* key, size_t keyLength) {
  if (name.size() != keyLength) return false;
  for (size_t i = 0; i < keyLength; ++i)
    if (FoldAscii(name[i]) != FoldAscii(key[i])) return false;
  return true;
}

// The first entry named key, blanks around key ignored; nullptr when there is none.
const ProfileEntry* FindEntry(const ProfileSection& section, const wchar_t* key) {
  if (!key) key = L"";
  while (IsBlank(*key)) ++key;
  size_t length = std::wcslen(key);
  while (length > 0 && IsBlank(key[length - 1])) --length;
  for (const ProfileEntry& entry : section.entries)
    if (SameName(entry.name, key, length)) return &entry;
  return nullptr;
}

// Copies value into buffer as the profile functions do: at most capacity - 1
// characters; a value in matching quotes loses them, the closing one only when the
// buffer holds at least up to it (then the character before it goes instead).
uint32_t CopyValue(const wchar_t* value, wchar_t* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return 0;
  size_t length = std::wcslen(value);
  bool quoted = false;
  if ((value[0] == L'\'' || value[0] == L'"') && value[1] && value[length - 1] == value[0]) {
    quoted = true;
    ++value;
    --length;
  }
  const size_t copied = std::min<size_t>(length, capacity - 1);
  std::wmemcpy(buffer, value, copied);
  buffer[copied] = L'\0';
  if (quoted && capacity >= length && copied > 0) buffer[copied - 1] = L'\0';
  return static_cast<uint32_t>(std::wcslen(buffer));
}

}  // namespace

void ParseProfileSection(const wchar_t* text, size_t length, ProfileSection* out) {
  out->entries.clear();
  for (size_t at = 0; at < length && text[at];) {
    const wchar_t* line = text + at;
    const size_t lineLength = std::wcslen(line);
    at += lineLength + 1;
    ProfileEntry entry{};
    const wchar_t* equals = std::wmemchr(line, L'=', lineLength);
    if (equals) {
      entry.name.assign(line, static_cast<size_t>(equals - line));
      entry.value.assign(equals + 1);
      entry.hasValue = true;
    } else {
      entry.name.assign(line, lineLength);
    }
    out->entries.push_back(std::move(entry));
  }
}

int ReadProfileSection(const wchar_t* file, const wchar_t* section, ProfileSection* out) {
  out->entries.clear();
  std::vector<wchar_t> text(kFirstSectionSize, L'\0');
  for (;;) {
    const DWORD length =
        GetPrivateProfileSectionW(section, text.data(), static_cast<DWORD>(text.size()), file);
    // A section cut by the buffer comes back as exactly size - 2 characters.
    if (length + 2 < text.size()) {
      ParseProfileSection(text.data(), length, out);
      return 1;
    }
    if (text.size() >= kLargestSectionSize) return 0;
    text.assign(text.size() * 2, L'\0');
  }
}

uint32_t SectionString(const ProfileSection& section, const wchar_t* key, const wchar_t* fallback,
                       wchar_t* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return 0;
  const ProfileEntry* entry = FindEntry(section, key);
  if (entry && entry->hasValue) return CopyValue(entry->value.c_str(), buffer, capacity);
  // The fallback loses its trailing spaces (only spaces, and never its first character)
  // and then reads like a value.
  std::wstring trimmed = fallback ? fallback : L"";
  while (trimmed.size() > 1 && trimmed.back() == L' ') trimmed.pop_back();
  return CopyValue(trimmed.c_str(), buffer, capacity);
}

uint32_t SectionInt(const ProfileSection& section, const wchar_t* key, int fallback) {
  // The text is read into 30 characters, as the per-key call reads it.
  wchar_t text[30];
  if (SectionString(section, key, L"", text, 30) == 0) return static_cast<uint32_t>(fallback);
  const wchar_t* p = text;
  while (*p && *p <= L' ') ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  uint32_t base = 10;
  if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'o' || p[1] == L'b')) {
    base = p[1] == L'x' ? 16 : p[1] == L'o' ? 8 : 2;
    p += 2;
  }
  uint32_t total = 0;
  for (;; ++p) {
    uint32_t digit = 99;
    if (*p >= L'0' && *p <= L'9') digit = static_cast<uint32_t>(*p - L'0');
    else if (*p >= L'A' && *p <= L'Z') digit = static_cast<uint32_t>(*p - L'A' + 10);
    else if (*p >= L'a' && *p <= L'z') digit = static_cast<uint32_t>(*p - L'a' + 10);
    if (digit >= base) break;
    total = total * base + digit;
  }
  return negative ? 0u - total : total;
}

uint32_t SectionKeyList(const ProfileSection& section, wchar_t* buffer, uint32_t capacity) {
  if (!buffer || capacity == 0) return 0;
  // No room for a name and the list's end: an empty list (and nothing before the buffer).
  if (capacity < 2) {
    buffer[0] = L'\0';
    return 0;
  }
  size_t room = capacity;
  size_t at = 0;
  for (const ProfileEntry& entry : section.entries) {
    if (room <= 2) break;
    if (!entry.hasValue) continue;
    const size_t length = std::min(entry.name.size(), room - 2);
    std::wmemcpy(buffer + at, entry.name.data(), length);
    buffer[at + length] = L'\0';
    room -= length + 1;
    at += length + 1;
    if (room < 2) break;
  }
  if (at == 0 && capacity >= 2) buffer[1] = L'\0';
  buffer[at] = L'\0';
  if (room <= 1) {
    buffer[at - 1] = L'\0';
    return capacity - 2;
  }
  return static_cast<uint32_t>(capacity - room);
}
