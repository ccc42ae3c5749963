#include "shell/settings.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/document.h"
#include "files/wide_path.h"
#include "winbase/directory_test.h"
#include "themes/pack_profile.h"
#include "winbase/profile_section.h"
#include "base/profile_values.h"
#include "base/shell_state.h"
#include "base/string_source.h"
#include "vexlo/display_class_cache.h"
#include "vexlo/vexlo.h"
#include "resources/vexlo_ids.h"
#include "resources/caldesk_ids.h"

namespace {


// Numbers and colours are read with at most 143 characters.
constexpr size_t kValueCapacity = 144;
// Paths get room for today's long names; a path that fills the buffer may have been
// cut and would name another file, so it is not used.
constexpr size_t kPathCapacity = 1024;

using PathBuffer = std::array<char, kPathCapacity>;

const char* Text(uint16_t id) {
  const char* text = LookupString(id);
  return text ? text : "";
}

// The profile is read and written through the wide functions with its UTF-8 path, so
// that a profile folder of any name works; values are UTF-8 like every path.
std::wstring Wide(const char* text) { return WidePath(text); }

// The start-up reads take a section of the profile at a time: each profile call opens
// and checks the file again, so the keys of one section come from one read of it. The
// section is read afresh for each batch, never kept across a write.
ProfileSection ReadSection(uint16_t section) { return ReadPackSection(Text(section)); }

template <size_t N>
DWORD ReadWide(const ProfileSection& section, uint16_t key, std::array<char, N>& buffer) {
  std::array<wchar_t, N> wide{};
  const DWORD length =
      SectionString(section, Wide(Text(key)).c_str(), L"", wide.data(), static_cast<uint32_t>(wide.size()));
  if (!NarrowPath(wide.data(), buffer.data(), buffer.size())) return static_cast<DWORD>(N);
  return length;
}

template <size_t N>
void ReadText(const ProfileSection& section, uint16_t key, std::array<char, N>& buffer) {
  ReadWide(section, key, buffer);
}

// A path value, or empty when it is missing or too long to be whole.
void ReadPath(const ProfileSection& internal, uint16_t key, PathBuffer& buffer) {
  const DWORD length = ReadWide(internal, key, buffer);
  if (length + 1 >= buffer.size()) buffer[0] = '\0';
}

int ReadInt(const ProfileSection& internal, uint16_t key, int defaultValue) {
  return static_cast<int>(SectionInt(internal, Wide(Text(key)).c_str(), defaultValue));
}

// A profile in the code page's single bytes cannot hold a name outside it: before such
// a value is written the file is turned into UTF-16 (with its byte-order mark), which
// the profile functions then keep.
void MakeProfileUnicode() {
  HANDLE file = CreateFileW(Wide(ProfileFileName()).c_str(), GENERIC_READ | GENERIC_WRITE,
                            FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  std::string bytes;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(file, chunk, sizeof chunk, &got, nullptr) && got) bytes.append(chunk, got);
  const bool marked = (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                       static_cast<unsigned char>(bytes[1]) == 0xFE) ||
                      (bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0);
  if (!marked) {
    std::wstring wide(bytes.size() + 1, L'\0');
    const int n = bytes.empty() ? 0
                                : MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                      wide.data() + 1, static_cast<int>(bytes.size()));
    wide[0] = 0xFEFF;
    wide.resize(static_cast<size_t>(n) + 1);
    DWORD put = 0;
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    if (WriteFile(file, wide.data(), static_cast<DWORD>(wide.size() * sizeof(wchar_t)), &put, nullptr))
      SetEndOfFile(file);
  }
  CloseHandle(file);
}

bool NeedsUnicode(const char* value) {
  for (const char* p = value; p && *p; ++p)
    if (static_cast<unsigned char>(*p) >= 0x80) return true;
  return false;
}

int WriteText(uint16_t key, const char* value) {
  if (NeedsUnicode(value)) MakeProfileUnicode();
  const std::wstring wideValue = Wide(value);
  return WritePrivateProfileStringW(Wide(Text(IDS_INTERNAL_SECTION)).c_str(), Wide(Text(key)).c_str(),
                                    wideValue.c_str(), Wide(ProfileFileName()).c_str())
             ? 1
             : 0;
}

int WriteInt(uint16_t key, int value) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%i", value);
  return WriteText(key, text.data());
}

uint32_t ReadColor(const ProfileSection& colors, HDC screen, uint16_t key, uint32_t defaultColor) {
  std::array<char, kValueCapacity> text{};
  ReadText(colors, key, text);
  const COLORREF color = ParseColorValue(text.data(), defaultColor);
  if (!screen) return color;
  const COLORREF nearest = GetNearestColor(screen, color);
  return nearest == CLR_INVALID ? color : nearest;
}

void LoadColors() {
  const ProfileSection colors = ReadSection(IDS_COLORS_SECTION);
  // Asked for before the screen context is taken: asking takes one of its own.
  const int displayClass = ProgramDisplayClass();
  HDC screen = GetDC(nullptr);
  shell.themeFaceColor = ReadColor(colors, screen, IDS_THEME_FACE_KEY, DefaultThemeFaceColor(displayClass));
  shell.themePagesColor = ReadColor(colors, screen, IDS_THEME_PAGES_KEY, COLOR_DARK_GREY);
  shell.bookCoverColor = ReadColor(colors, screen, IDS_BOOK_COVER_KEY, COLOR_DARK_GREY);
  shell.bookPagesColor = ReadColor(colors, screen, IDS_BOOK_PAGES_KEY, COLOR_DARK_GREY);
  if (screen) ReleaseDC(nullptr, screen);
}

void LoadModes(const ProfileSection& internal) {
  std::array<char, kValueCapacity> text{};
  ReadText(internal, IDS_INITIAL_MODE_KEY, text);
  shell.initialModeSetting = InitialModeFromText(text.data());
  if (shell.initialModeSetting == INITIAL_MODE_LAST) {
    ReadText(internal, IDS_MODE_KEY, text);
    shell.currentMode = StartModeFromSetting(shell.initialModeSetting, text.data());
  } else {
    shell.currentMode = StartModeFromSetting(shell.initialModeSetting, nullptr);
  }
}

// Changes to the stored working directory when it still exists; silently not otherwise.
void RestoreDirectory(const ProfileSection& internal) {
  PathBuffer stored{};
  ReadPath(internal, IDS_DIRECTORY_KEY, stored);
  if (!stored[0]) return;
  const std::wstring directory = Wide(stored.data());
  const DWORD attributes = GetFileAttributesW(directory.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
    SetCurrentDirectoryW(directory.c_str());
}

}  // namespace

int LoadSettings() {
  const char* profile = UTILGETSTRING(IDS_PROFILE_FILE);
  return LoadSettingsFrom(profile ? profile : "vexlo.ini");
}

int LoadSettingsFrom(const char* profilePath) {
  std::snprintf(shell.profileFileName.data(), shell.profileFileName.size(), "%s",
                profilePath ? profilePath : "");
  LoadColors();
  const ProfileSection internal = ReadSection(IDS_INTERNAL_SECTION);
  LoadModes(internal);
  shell.initialAnimation = ReadInt(internal, IDS_INITIAL_ANIMATION_KEY, 1);
  shell.secondaryAnimation = ReadInt(internal, IDS_SECONDARY_ANIMATION_KEY, 1);
  shell.iconAnimation = ReadInt(internal, IDS_ICON_ANIMATION_KEY, 1);
  shell.showMonthEvents = ReadInt(internal, IDS_SHOW_MONTH_EVENTS_KEY, 0);
  RestoreDirectory(internal);
  return 1;
}

int SaveShutdownSettings() {
  // Before LoadSettings (a start that failed early) there is no profile to write to.
  if (!ProfileFileName()[0]) return 0;
  int written = WriteInt(IDS_MODE_KEY, shell.currentMode);

  PathBuffer directory{};
  std::array<wchar_t, kPathCapacity> wide{};
  const DWORD length = GetCurrentDirectoryW(static_cast<DWORD>(wide.size()), wide.data());
  if (length == 0 || length >= wide.size() || !NarrowPath(wide.data(), directory.data(), directory.size()))
    directory[0] = '\0';
  written &= WriteText(IDS_DIRECTORY_KEY, directory.data());

  PathBuffer document{};
  const char* name = GetDocumentName(document.data(), document.size());
  written &= WriteText(IDS_EVENT_FILE_KEY, name ? name : "");
  return written;
}

int SavePreferenceSettings() {
  if (!ProfileFileName()[0]) return 0;
  int written = WriteInt(IDS_INITIAL_MODE_KEY, shell.initialModeSetting);
  written &= WriteInt(IDS_INITIAL_ANIMATION_KEY, shell.initialAnimation);
  written &= WriteInt(IDS_SECONDARY_ANIMATION_KEY, shell.secondaryAnimation);
  written &= WriteInt(IDS_ICON_ANIMATION_KEY, shell.iconAnimation);
  written &= WriteInt(IDS_SHOW_MONTH_EVENTS_KEY, shell.showMonthEvents);
  return written;
}

const char* StartupEventFile() {
  static PathBuffer eventFile{};
  eventFile[0] = '\0';
  if (ProfileFileName()[0]) ReadPath(ReadSection(IDS_INTERNAL_SECTION), IDS_EVENT_FILE_KEY, eventFile);
  return eventFile.data();
}
