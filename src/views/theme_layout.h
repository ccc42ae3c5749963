#pragma once
// Theme mode's desk-calendar sheet in pixels: the picture frame, the face, the four
// sheets behind it and the column of date texts. Plain arithmetic, tested natively.
#include "winbase/book_geometry.h"
#include "winbase/dialog_units.h"

struct ThemeRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ThemeRect&) const = default;
};

struct ThemeLayout {
  int pX = 0, pY = 0;        // top left of the picture rectangle
  int pW = 0, pH = 0;        // its size; the frame is one pixel larger
  int stepX = 0, stepY = 0;  // shift of each sheet behind the face
  int faceW = 0, faceH = 0;
  int bookWidth = 0;
  ThemeRect picture;         // the picture frame: (pX, pY) to (pX + pW + 1, pY + pH + 1)
  ThemeRect textRect;        // where the texts are centred; its top moves down per text
  int textAreaLeft = 0, textAreaTop = 0, textAreaRight = 0;  // erased before new texts
  int ruleLeft = 0, ruleRight = 0;                          // the rules above and below
};

constexpr ThemeLayout ComputeThemeLayout(int baseX, int baseY, int bookWidth) {
  const DialogTenths t{baseX, baseY};
  ThemeLayout l;
  l.pX = t.H(kFaceInsetTenths);
  l.pY = t.V(kFaceInsetTenths);
  l.pW = t.H(1630);
  l.pH = t.V(kPictureHeightTenths);
  l.stepX = t.H(kSheetStepTenths);
  l.stepY = t.V(kSheetStepTenths);
  l.faceW = t.H(kFaceWidthTenths);
  l.faceH = 2 * l.pY + l.pH;
  l.bookWidth = bookWidth;
  l.picture = {l.pX, l.pY, l.pX + l.pW + 1, l.pY + l.pH + 1};
  const int sheetsLeft = bookWidth - kThemeSheets * l.stepX;
  l.textRect = {l.pX + l.pW, l.pY + 8, sheetsLeft + 1, l.pY + l.pH + 9};
  l.textAreaLeft = l.pX + l.pW + 16;
  l.textAreaTop = l.pY;
  l.textAreaRight = sheetsLeft - 14;
  l.ruleLeft = l.pX + l.pW + 17;
  l.ruleRight = sheetsLeft - 15;
  return l;
}

// Sheet n (0-3) behind the face: its bottom edge, its right edge, and the short line in
// the sheets' colour that hides the outline where the two meet.
struct ThemeSheet {
  ThemeRect bottom, right;
  int lineLeft = 0, lineRight = 0, lineY = 0;
};

constexpr ThemeSheet ThemeSheetAt(const ThemeLayout& l, int n) {
  const int dx = n * l.stepX, dy = n * l.stepY;
  ThemeSheet s;
  s.bottom = {l.stepX + dx, l.faceH + dy, l.stepX + l.faceW + 1 + dx, l.faceH + l.stepY + 1 + dy};
  s.right = {l.faceW + dx, l.stepY + dy, l.faceW + l.stepX + 1 + dx, l.faceH + 1 + dy};
  s.lineLeft = l.faceW + 1 + dx;
  s.lineRight = l.faceW + l.stepX + dx;
  s.lineY = l.faceH + dy;
  return s;
}

// The face outline, filled with the face colour.
constexpr ThemeRect ThemeFaceRect(const ThemeLayout& l) { return {0, 0, l.faceW + 1, l.faceH + 1}; }

// The weekday name upper-cased in place (ASCII a-z only).
constexpr void UpperCaseAscii(char* text) {
  for (; text && *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}
