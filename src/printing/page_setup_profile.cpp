/*
 * Reads Page Setup values from the profile file: ReadPageSetupText fetches one key as UTF-8 text,
 * and ReadPageSetupMargins calls it for the four margin keys and turns each text into inches.
 * Nothing is cached, so a change to the profile shows at the next call.
 */
#include "printing/page_setup_profile.h"

#include <windows.h>

#include <array>
#include <cstring>

#include "base/shell_state.h"
#include "base/string_source.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"

namespace {

const char* Text(uint16_t id) {
  const char* text = LookupString(id);
  return text ? text : "";
}

}  // namespace

size_t ReadPageSetupText(uint16_t key, const char* fallback, char* out, size_t capacity) {
  if (!out || capacity == 0) return 0;
  std::array<wchar_t, 512> wide{};
  // The first limit counts wide characters and the later one counts bytes, so text beyond ASCII
  // can pass here and still be cut below.
  GetPrivateProfileStringW(WidePath(Text(IDS_PAGE_SETUP_SECTION)).c_str(), WidePath(Text(key)).c_str(),
                           WidePath(fallback ? fallback : "").c_str(), wide.data(),
                           static_cast<DWORD>(capacity < wide.size() ? capacity : wide.size()),
                           WidePath(ProfileFileName()).c_str());
  std::array<char, 1024> narrow{};
  // A text that cannot be converted becomes empty; the fallback stands in only for an absent key.
  if (!NarrowPath(wide.data(), narrow.data(), narrow.size())) narrow[0] = '\0';
  // Cut at capacity - 1 bytes, never inside a UTF-8 sequence.
  size_t length = std::strlen(narrow.data());
  // With capacity 128 the cut falls at byte 127. If that byte continues a two-byte character begun
  // at 126, length steps back to 126 and the whole character is dropped.
  if (length > capacity - 1) {
    length = capacity - 1;
    while (length > 0 && (static_cast<unsigned char>(narrow[length]) & 0xC0) == 0x80) --length;
  }
  std::memcpy(out, narrow.data(), length);
  out[length] = '\0';
  return length;
}

PageSetupMargins ReadPageSetupMargins() {
  struct Side {
    uint16_t key;
    const char* fallback;
    double defaultInches;
    // A pointer to member, so that one loop can fill all four margins.
    double PageSetupMargins::*field;
  };
  constexpr std::array<Side, 4> sides = {{
      {IDS_LEFT_KEY, ".75", kDefaultSideMarginInches, &PageSetupMargins::left},
      {IDS_RIGHT_KEY, ".75", kDefaultSideMarginInches, &PageSetupMargins::right},
      {IDS_TOP_KEY, "1", kDefaultEdgeMarginInches, &PageSetupMargins::top},
      {IDS_BOTTOM_KEY, "1", kDefaultEdgeMarginInches, &PageSetupMargins::bottom},
  }};
  PageSetupMargins margins;
  for (const Side& side : sides) {
    std::array<char, 128> text{};
    ReadPageSetupText(side.key, side.fallback, text.data(), text.size());
    margins.*side.field = MarginInches(text.data(), side.defaultInches);
  }
  return margins;
}
