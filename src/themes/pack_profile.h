#pragma once
// The theme packs' entries in the profile file: the key names under "Theme Packs", each
// pack's own section, and where a pack library named there lies. Values are UTF-8 like
// every path of the program; the profile is read and written through the wide calls.
#include <cstddef>
#include <string>
#include <vector>

#include "winbase/profile_section.h"

// Key lists are read into a buffer of kPackKeyListCapacity characters (a list that does
// not fit is cut at its last whole name).
constexpr size_t kPackKeyListCapacity = 1024;

// The value of key in section, or fallback. At most capacity - 1 bytes: a longer value
// is cut (the caller's buffer sizes are the limits).
std::string ProfileText(const char* section, const char* key, const char* fallback, size_t capacity);
// Where several keys of one section are read together, the section is read in one call
// (ReadPackSection) and the same answers come from it: read it again after a write.
ProfileSection ReadPackSection(const char* section);
// The key names of the section, in file order.
std::vector<std::string> SectionKeyNames(const ProfileSection& section);
std::string SectionText(const ProfileSection& section, const char* key, const char* fallback, size_t capacity);
int SectionInteger(const ProfileSection& section, const char* key, int fallback);

// 1 when written.
int WriteProfileText(const char* section, const char* key, const char* value);

// The pack library's path: a full path as it is, a relative one taken from the folder of
// the profile file (so a portable installation can be moved with its packs).
std::string ResolvePackPath(const std::string& master, const std::string& profileFile);

// 1 when path names an existing file (not a folder).
int PackFileExists(const std::string& path);
