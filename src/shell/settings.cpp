#include "shell/settings.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "files/document.h"
#include "winbase/directory_test.h"
#include "base/profile_values.h"
#include "base/shell_state.h"
#include "base/string_source.h"
#include "vexlo/vexlo.h"

namespace {

constexpr UINT kProfileFileString = 513;
constexpr uint16_t kColorsSection = 4304;
constexpr uint16_t kThemeFaceKey = 4305;
constexpr uint16_t kThemePagesKey = 4306;
constexpr uint16_t kBookCoverKey = 4307;
constexpr uint16_t kBookPagesKey = 4308;
constexpr uint16_t kInternalSection = 4384;
constexpr uint16_t kInitialModeKey = 4385;
constexpr uint16_t kInitialAnimationKey = 4386;
constexpr uint16_t kSecondaryAnimationKey = 4387;
constexpr uint16_t kIconAnimationKey = 4388;
constexpr uint16_t kShowMonthEventsKey = 4389;
constexpr uint16_t kModeKey = 4390;
constexpr uint16_t kDirectoryKey = 4391;
constexpr uint16_t kEventFileKey = 4392;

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

template <size_t N>
void ReadText(uint16_t section, uint16_t key, std::array<char, N>& buffer) {
  GetPrivateProfileStringA(Text(section), Text(key), "", buffer.data(),
                           static_cast<DWORD>(buffer.size()), ProfileFileName());
}

// A path value, or empty when it is missing or too long to be whole.
void ReadPath(uint16_t key, PathBuffer& buffer) {
  const DWORD length = GetPrivateProfileStringA(Text(kInternalSection), Text(key), "",
                                                buffer.data(), static_cast<DWORD>(buffer.size()),
                                                ProfileFileName());
  if (length + 1 >= buffer.size()) buffer[0] = '\0';
}

int ReadInt(uint16_t key, int defaultValue) {
  return static_cast<int>(
      GetPrivateProfileIntA(Text(kInternalSection), Text(key), defaultValue, ProfileFileName()));
}

int WriteText(uint16_t key, const char* value) {
  return WritePrivateProfileStringA(Text(kInternalSection), Text(key), value, ProfileFileName())
             ? 1
             : 0;
}

int WriteInt(uint16_t key, int value) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%i", value);
  return WriteText(key, text.data());
}

uint32_t ReadColor(HDC screen, uint16_t key, uint32_t defaultColor) {
  std::array<char, kValueCapacity> text{};
  ReadText(kColorsSection, key, text);
  const COLORREF color = ParseColorValue(text.data(), defaultColor);
  if (!screen) return color;
  const COLORREF nearest = GetNearestColor(screen, color);
  return nearest == CLR_INVALID ? color : nearest;
}

void LoadColors() {
  HDC screen = GetDC(nullptr);
  themeFaceColor = ReadColor(screen, kThemeFaceKey, DefaultThemeFaceColor(UTILDISPLAYCLASS()));
  themePagesColor = ReadColor(screen, kThemePagesKey, COLOR_DARK_GREY);
  bookCoverColor = ReadColor(screen, kBookCoverKey, COLOR_DARK_GREY);
  bookPagesColor = ReadColor(screen, kBookPagesKey, COLOR_DARK_GREY);
  if (screen) ReleaseDC(nullptr, screen);
}

void LoadModes() {
  std::array<char, kValueCapacity> text{};
  ReadText(kInternalSection, kInitialModeKey, text);
  initialModeSetting = InitialModeFromText(text.data());
  if (initialModeSetting == INITIAL_MODE_LAST) {
    ReadText(kInternalSection, kModeKey, text);
    currentMode = StartModeFromSetting(initialModeSetting, text.data());
  } else {
    currentMode = StartModeFromSetting(initialModeSetting, nullptr);
  }
}

// Changes to the stored working directory when it still exists; silently not otherwise.
void RestoreDirectory() {
  PathBuffer stored{};
  ReadPath(kDirectoryKey, stored);
  PathBuffer full{};
  DWORD length = stored[0] ? GetFullPathNameA(stored.data(), static_cast<DWORD>(full.size()),
                                              full.data(), nullptr)
                           : GetCurrentDirectoryA(static_cast<DWORD>(full.size()), full.data());
  if (length == 0 || length >= full.size()) return;
  if (DirectoryExists(full.data(), 0)) SetCurrentDirectoryA(full.data());
}

}  // namespace

int LoadSettings() {
  const char* profile = UTILGETSTRING(kProfileFileString);
  return LoadSettingsFrom(profile ? profile : "vexlo.ini");
}

int LoadSettingsFrom(const char* profilePath) {
  std::snprintf(profileFileName.data(), profileFileName.size(), "%s",
                profilePath ? profilePath : "");
  LoadColors();
  LoadModes();
  initialAnimation = ReadInt(kInitialAnimationKey, 1);
  secondaryAnimation = ReadInt(kSecondaryAnimationKey, 1);
  iconAnimation = ReadInt(kIconAnimationKey, 1);
  showMonthEvents = ReadInt(kShowMonthEventsKey, 0);
  RestoreDirectory();
  return 1;
}

int SaveShutdownSettings() {
  // Before LoadSettings (a start that failed early) there is no profile to write to.
  if (!ProfileFileName()[0]) return 0;
  int written = WriteInt(kModeKey, currentMode);

  PathBuffer directory{};
  const DWORD length =
      GetCurrentDirectoryA(static_cast<DWORD>(directory.size()), directory.data());
  if (length == 0 || length >= directory.size()) directory[0] = '\0';
  written &= WriteText(kDirectoryKey, directory.data());

  PathBuffer document{};
  const char* name = GetDocumentName(document.data(), document.size());
  written &= WriteText(kEventFileKey, name ? name : "");
  return written;
}

int SavePreferenceSettings() {
  if (!ProfileFileName()[0]) return 0;
  int written = WriteInt(kInitialModeKey, initialModeSetting);
  written &= WriteInt(kInitialAnimationKey, initialAnimation);
  written &= WriteInt(kSecondaryAnimationKey, secondaryAnimation);
  written &= WriteInt(kIconAnimationKey, iconAnimation);
  written &= WriteInt(kShowMonthEventsKey, showMonthEvents);
  return written;
}

const char* StartupEventFile() {
  static PathBuffer eventFile{};
  eventFile[0] = '\0';
  if (ProfileFileName()[0]) ReadPath(kEventFileKey, eventFile);
  return eventFile.data();
}
