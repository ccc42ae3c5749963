#pragma once
// The table of loaded theme packs and the forwarding of Theme mode's date and
// visibility to the current one. An entry without a library stands for "no pack": the
// date goes nowhere and the page is the host's to paint.
#include <windows.h>

#include <array>
#include <cstdint>

#include "themes/pack_contract.h"

constexpr int kMaxThemePacks = 20;

struct ThemePackEntry {
  HMODULE library = nullptr;
  int iniIndex = 0;  // position of the pack's key under "Theme Packs"
  TPINITIALIZEPROC tpInitialize = nullptr;
  TPTERMINATEPROC tpTerminate = nullptr;
  TPSETDATEPROC tpSetDate = nullptr;
  TPSETACTIVEPROC tpSetActive = nullptr;
  // The pack's name under "Theme Packs": its profile section and its menu text.
  std::array<char, TP_SECTION_CAPACITY> name{};
};

struct ThemePackTable {
  std::array<ThemePackEntry, kMaxThemePacks> entries{};
  int packCount = 0;        // entries filled, in load order
  int currentPack = 0;      // index of the current entry
  int packInitialized = 0;  // 1 once a pack has been selected
  HMENU themesMenu = nullptr;  // the "&Themes" popup, owned by the main menu
};

extern ThemePackTable themePacks;

// The current entry; an empty one when currentPack is outside the table.
const ThemePackEntry& CurrentThemePack();

// Tells the current pack the day to show. 1 when a pack was told, 0 when it has none.
int PackSetDate(int16_t day, int16_t month, int16_t year);
// Shows or hides the current pack's picture; the pack writes *packPaintsPage. Without a
// pack the flag is written 0 and the result is 0. A null flag is never written.
int PackSetActive(int16_t active, int16_t* packPaintsPage);
