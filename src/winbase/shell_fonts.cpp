/*
 * Picks and owns the GDI fonts held in shellFonts. CreateShellFonts enumerates the sizes of the
 * face "Helv" on a screen context; the callbacks keep the best match so far in a Candidate passed
 * through LPARAM and leave the choice to SmallFontStep and LargeFontStep. When an enumeration
 * gives nothing usable, a font built by hand takes its place. The handles last until
 * DeleteShellFonts or the next CreateShellFonts that gets a screen context.
 */
#include "winbase/shell_fonts.h"

#include <cstring>
#include <initializer_list>

#include "resources/vexlo_ids.h"
#include "winbase/font_choice.h"
#include "vexlo/vexlo.h"

ShellFonts shellFonts;

namespace {

constexpr char kFaceName[] = "Helv";
constexpr LONG kSmallFallbackHeight = 15;
constexpr char kScalableFallbackFace[] = "Segoe UI";

LOGFONTA PlainFont(LONG height, LONG width, LONG weight) {
  LOGFONTA font{};
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfWeight = weight;
  std::strncpy(font.lfFaceName, kFaceName, LF_FACESIZE - 1);
  return font;
}

struct Candidate {
  LOGFONTA font{};
  bool found = false;
  bool scalable = false;
};

// The large type at its full size in the proportional face of the views, for systems
// whose "Helv" is raster only (current Windows and Wine stop at 20-37 pixels, so the
// day number would come out no larger than the texts around it).
LOGFONTA ScalableLargeFont() {
  LOGFONTA font{};
  font.lfHeight = LARGE_FONT_MAX_HEIGHT;
  font.lfWeight = FW_BOLD;
  font.lfQuality = PROOF_QUALITY;
  font.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  const char* face = UTILGETSTRING(IDS_PRINT_FACE);
  // The record starts zeroed and at most LF_FACESIZE - 1 characters are copied, so a longer face
  // name is cut but still terminated.
  std::strncpy(font.lfFaceName, face && *face ? face : kScalableFallbackFace, LF_FACESIZE - 1);
  return font;
}

int CALLBACK SmallFontProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM data) {
  auto* candidate = reinterpret_cast<Candidate*>(data);
  if (SmallFontStep(candidate->font.lfHeight, font->lfHeight) == FontStep::Take) {
    candidate->font = *font;
    candidate->found = true;
  }
  return 1;
}

int CALLBACK LargeFontProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD type, LPARAM data) {
  auto* candidate = reinterpret_cast<Candidate*>(data);
  const bool raster = (type & RASTER_FONTTYPE) != 0;
  switch (LargeFontStep(candidate->font.lfHeight, font->lfHeight, raster)) {
    case FontStep::Skip: return 1;
    case FontStep::Take:
      candidate->font = *font;
      candidate->font.lfWeight = FW_BOLD;
      candidate->found = true;
      return 1;
    case FontStep::TakeAndStop:
      candidate->font = *font;
      candidate->font.lfHeight = LARGE_FONT_MAX_HEIGHT;
      // The enumerated width belongs to the enumerated size; kept, it would squeeze
      // the 72-pixel font to a sliver.
      candidate->font.lfWidth = 0;
      candidate->font.lfWeight = FW_BOLD;
      candidate->scalable = true;
      candidate->found = true;
      // Returning 0 ends the enumeration, so no later size can replace this one.
      return 0;
  }
  return 1;
}

HFONT MakeFont(const LOGFONTA& font) { return CreateFontIndirectA(&font); }

}  // namespace

LOGFONTA ChooseSmallFont(HDC screen) {
  Candidate candidate;
  // A height to compare the first size with, not a choice: if nothing is taken, found stays false
  // and the 15-pixel fallback is used.
  candidate.font.lfHeight = SMALL_FONT_START_HEIGHT;
  candidate.font.lfWidth = SMALL_FONT_START_HEIGHT;
  EnumFontsA(screen, kFaceName, SmallFontProc, reinterpret_cast<LPARAM>(&candidate));
  return candidate.found ? candidate.font : PlainFont(kSmallFallbackHeight, 0, FW_NORMAL);
}

LOGFONTA ChooseLargeFont(HDC screen) {
  Candidate candidate;
  candidate.font.lfHeight = LARGE_FONT_START_HEIGHT;
  EnumFontsA(screen, kFaceName, LargeFontProc, reinterpret_cast<LPARAM>(&candidate));
  // Being found is not enough: a raster font that stops at 37 pixels is dropped for
  // ScalableLargeFont, while one of exactly LARGE_FONT_MAX_HEIGHT is kept.
  const bool fullSize = candidate.scalable || (candidate.found && candidate.font.lfHeight == LARGE_FONT_MAX_HEIGHT);
  return fullSize ? candidate.font : ScalableLargeFont();
}

LOGFONTA ChooseDialogFont() {
  const LONG base = GetDialogBaseUnits();
  // The high word is the system font's height and the low word its average width: 0x00100008 gives
  // 16 by 8.
  return PlainFont(HIWORD(base), LOWORD(base), FW_NORMAL);
}

int CreateShellFonts() {
  HDC screen = GetDC(nullptr);
  if (!screen) return 0;
  const LOGFONTA smallChoice = ChooseSmallFont(screen);
  const LOGFONTA largeChoice = ChooseLargeFont(screen);
  ReleaseDC(nullptr, screen);

  // Handles copied from shellFonts earlier are dead from here on, even if creating the new fonts
  // fails.
  DeleteShellFonts();
  shellFonts.smallFont = MakeFont(smallChoice);
  shellFonts.largeFont = MakeFont(largeChoice);
  shellFonts.dialogFont = MakeFont(ChooseDialogFont());
  // All three fonts or none: a partial set is deleted again.
  if (!shellFonts.smallFont || !shellFonts.largeFont || !shellFonts.dialogFont) {
    DeleteShellFonts();
    return 0;
  }
  return 1;
}

void DeleteShellFonts() {
  for (HFONT* font : {&shellFonts.smallFont, &shellFonts.largeFont, &shellFonts.dialogFont}) {
    if (*font) DeleteObject(*font);
    *font = nullptr;
  }
}
