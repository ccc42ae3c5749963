#include "themes/pack_table.h"

ThemePackTable themePacks;

namespace {

const ThemePackEntry kNoPack{};

}  // namespace

const ThemePackEntry& CurrentThemePack() {
  const int current = themePacks.currentPack;
  if (current < 0 || current >= kMaxThemePacks) return kNoPack;
  return themePacks.entries[current];
}

int PackSetDate(int16_t day, int16_t month, int16_t year) {
  const ThemePackEntry& pack = CurrentThemePack();
  if (!pack.tpSetDate) return 0;
  pack.tpSetDate(day, month, year);
  return 1;
}

int PackSetActive(int16_t active, int16_t* packPaintsPage) {
  const ThemePackEntry& pack = CurrentThemePack();
  if (!pack.tpSetActive) {
    if (packPaintsPage) *packPaintsPage = 0;
    return 0;
  }
  // The pack always writes the flag; it gets a local one so a null pointer is never passed.
  int16_t paintsPage = 0;
  pack.tpSetActive(active, &paintsPage);
  if (packPaintsPage) *packPaintsPage = paintsPage;
  return 1;
}
