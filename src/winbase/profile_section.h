#pragma once
// One section of a profile file read in a single call and then answered from memory.
// Every profile call opens the file and looks up the registry's ini-file mapping again;
// code that reads several keys of one section at once reads the section once instead.
// The answers are those the per-key calls give for the same file: a section is read
// fresh for each batch of reads and never kept across a write.
//
// Only for files outside the registry's ini-file mapping (the program's own profile):
// mapped sections (WIN.INI's) are answered from the registry with other rules.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ProfileEntry {
  std::wstring name;
  std::wstring value;
  bool hasValue;  // the line had "=": a line without one is a key without a value
};

struct ProfileSection {
  std::vector<ProfileEntry> entries;  // in file order, duplicates kept (the first wins)
};

// Reads section of the profile file (a full path) in one call, growing the buffer until
// the whole section fits. A missing file or section gives an empty section. Returns 1,
// 0 only when the section is too large to read (more than a few million characters).
int ReadProfileSection(const wchar_t* file, const wchar_t* section, ProfileSection* out);

// Splits the text GetPrivateProfileSectionW returns ("name=value" strings, each ended by
// a NUL, the list by a second one) into entries. length counts the characters before
// the final NUL.
void ParseProfileSection(const wchar_t* text, size_t length, ProfileSection* out);

// What GetPrivateProfileStringW(section, key, fallback, buffer, capacity, file) leaves in
// buffer and returns: the value of the first entry of that name (blanks around key
// ignored, case ignored for the letters A to Z only, as the profile functions compare
// names), or fallback (its trailing spaces dropped) when there is none or it has no
// value; one pair of matching quotes around the text is taken off; at most
// capacity - 1 characters, always terminated. Comment lines (";...") are not in the
// section: a key name starting with ";" is never found.
uint32_t SectionString(const ProfileSection& section, const wchar_t* key, const wchar_t* fallback,
                       wchar_t* buffer, uint32_t capacity);

// What GetPrivateProfileIntW(section, key, fallback, file) returns: fallback for a key
// that is missing or empty, otherwise the number its text starts with (blanks, a sign,
// a "0x", "0o" or "0b" prefix, then digits; no digits give 0), modulo 2^32.
uint32_t SectionInt(const ProfileSection& section, const wchar_t* key, int fallback);

// The key names of the section that have a value, as GetPrivateProfileStringW with no
// key name lists them into a buffer of capacity characters: the list, its names each
// ended by a NUL and the whole by a second; a list that does not fit ends in a name cut
// short. Returns the characters written before the final NUL (capacity - 2 when cut).
uint32_t SectionKeyList(const ProfileSection& section, wchar_t* buffer, uint32_t capacity);
