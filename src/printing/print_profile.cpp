/*
 * Moves print choices and page setup texts between the program and its profile file. Section and
 * key names are looked up by string id on each call. Reading passes the raw texts to
 * PrintSettingsFromTexts, which applies ranges and defaults; writing checks no range.
 */
#include "printing/print_profile.h"

#include <windows.h>

#include <array>
#include <cstdio>

#include "base/shell_state.h"
#include "base/string_source.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"

namespace {

const char* Text(uint16_t id) {
  const char* text = LookupString(id);
  return text ? text : "";
}

// One value of section "Print"; a missing key reads as nullptr, so that its default
// applies, and a present one with at most 15 characters.
bool ReadValue(uint16_t key, std::array<char, 64>& out) {
  std::array<wchar_t, 16> wide{};
  constexpr wchar_t kAbsent[] = L"\x1";  // no stored text starts with this
  // The call copies kAbsent when the key is missing, which tells a missing key from an empty
  // value.
  GetPrivateProfileStringW(WidePath(Text(IDS_PRINT_SECTION)).c_str(), WidePath(Text(key)).c_str(), kAbsent,
                           wide.data(), static_cast<DWORD>(wide.size()), WidePath(ProfileFileName()).c_str());
  if (wide[0] == L'\x1') return false;
  return NarrowPath(wide.data(), out.data(), out.size()) != 0;
}

int WriteText(uint16_t section, uint16_t key, const char* text) {
  // A null value would make this call delete the key, so null is written as an empty text.
  return WritePrivateProfileStringW(WidePath(Text(section)).c_str(), WidePath(Text(key)).c_str(),
                                    WidePath(text ? text : "").c_str(), WidePath(ProfileFileName()).c_str())
             ? 1
             : 0;
}

}  // namespace

PrintSettings ReadPrintSettings() {
  constexpr std::array<uint16_t, 5> keys = {IDS_STYLE_KEY, IDS_FORMAT_KEY, IDS_BORDER_KEY, IDS_SIZE_KEY,
                                            IDS_COPIES_KEY};
  std::array<std::array<char, 64>, 5> texts{};
  std::array<const char*, 5> values{};
  // The pointers refer into texts, which must outlive the call below; the order of keys must match
  // that call's parameters.
  for (size_t i = 0; i < keys.size(); ++i) values[i] = ReadValue(keys[i], texts[i]) ? texts[i].data() : nullptr;
  return PrintSettingsFromTexts(values[0], values[1], values[2], values[3], values[4]);
}

int WritePrintSetting(uint16_t key, int value) {
  std::array<char, 16> text{};
  std::snprintf(text.data(), text.size(), "%i", value);
  return WriteText(IDS_PRINT_SECTION, key, text.data());
}

int WritePageSetupText(uint16_t key, const char* text) { return WriteText(IDS_PAGE_SETUP_SECTION, key, text); }
