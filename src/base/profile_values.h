#pragma once
// Values of the sections "Internal" and "Colors" of the profile, decoded from their
// texts without touching the profile itself.
#include <cstddef>
#include <cstdint>

// A colour as COLORREF holds it: 0x00BBGGRR.
constexpr uint32_t MakeColor(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFFu) | ((green & 0xFFu) << 8) | ((blue & 0xFFu) << 16);
}

constexpr uint32_t COLOR_LIGHT_GREY = MakeColor(192, 192, 192);
constexpr uint32_t COLOR_DARK_GREY = MakeColor(128, 128, 128);

// "%i %i %i": red, green and blue, the low 8 bits of each. A text that does not start
// with three integers gives defaultColor; what follows the third is not looked at.
uint32_t ParseColorValue(const char* text, uint32_t defaultColor);

// The default of "Theme Face": light grey, dark grey on display class 1.
uint32_t DefaultThemeFaceColor(int displayClass);

constexpr int INITIAL_MODE_FIRST = 1000;  // 1000 + mode: Theme, Day, Week, Month, Year
constexpr int INITIAL_MODE_LAST = 1005;   // the mode of the last shut-down
constexpr int MODE_COUNT = 5;

// The "Initial Mode" setting from its text: one integer 1000..1005, else 1000.
int InitialModeFromText(const char* text);
// The mode to start in: for 1005 the "Mode" text (one integer 0..4, else 0; nullptr
// counts as missing), otherwise initialModeSetting - 1000 (0 for a setting out of range).
int StartModeFromSetting(int initialModeSetting, const char* lastModeText);
