#pragma once
// Pixel geometry of the book, the book shell and the row of tab and arrow buttons,
// computed from the dialog base units. Plain arithmetic, so it is tested natively.
#include <algorithm>
#include <array>

#include "winbase/dialog_units.h"

// The Theme view's desk calendar fills the book area: a face with the picture inset in
// it, and four sheets behind the face, each shifted one step right and down. In tenths
// of dialog units.
constexpr int kThemeSheets = 4;
constexpr int kSheetStepTenths = 20;
constexpr int kFaceWidthTenths = 2565;
constexpr int kFaceInsetTenths = 20;  // the picture's distance from the face's top, bottom and left
constexpr int kPictureHeightTenths = 1580;

struct BookGeometry {
  int bookMarginX = 0, bookMarginY = 0;  // every view window's distance from the client origin
  int bookWidth = 0, bookHeight = 0;     // the book area (the Theme view's size)
  int shellWidth = 0, shellHeight = 0;   // a "bookshell" window
  int edgeInset = 0;                     // left page frame; right stack's distance from the edge
  int pageTop = 0;                       // top of both page frames
  int pageWidth = 0, pageHeight = 0;     // inner size of a page
  int frameExtra = 0;                    // added to pageWidth for each page frame
  int leftPageX = 0, rightPageX = 0;     // page windows start one pixel right of these
  int edgeStep = 0;                      // spacing of the page-edge lines
};

constexpr BookGeometry BookGeometryFromBaseUnits(int baseX, int baseY) {
  const DialogTenths t{baseX, baseY};
  BookGeometry g;
  g.bookMarginX = t.H(20);
  g.bookMarginY = t.V(20);
  g.bookWidth = t.H(kFaceWidthTenths) + kThemeSheets * t.H(kSheetStepTenths) + 1;
  g.bookHeight = 2 * t.V(kFaceInsetTenths) + t.V(kPictureHeightTenths) + kThemeSheets * t.V(kSheetStepTenths) + 1;
  g.shellWidth = t.H(2650);
  g.shellHeight = t.V(1700);
  g.edgeInset = t.H(30);
  g.pageTop = t.V(30);
  g.pageWidth = t.H(1250);
  g.pageHeight = t.V(1640);
  g.frameExtra = t.H(30);
  g.leftPageX = t.H(60);
  g.rightPageX = t.H(1340);
  g.edgeStep = t.H(10);
  return g;
}

// Band below the book for the buttons: the small font's "@" height + a tab image + 6.
constexpr int TabRowHeight(int atSignHeight, int tabImageHeight) {
  return atSignHeight + tabImageHeight + 6;
}

struct ClientSize {
  int width = 0, height = 0;
};

constexpr ClientSize BookClientSize(const BookGeometry& g, int tabRowHeight) {
  return {2 * g.bookMarginX + g.bookWidth, 2 * g.bookMarginY + tabRowHeight + g.bookHeight};
}

struct ButtonSize {
  int width = 0, height = 0;
};

// The Theme tab: room for the "@" of its later caption under its image.
constexpr ButtonSize ThemeTabSize(int atWidth, int atHeight, int imageWidth, int imageHeight) {
  return {std::max(atWidth + 4, imageWidth), atHeight + imageHeight + 4};
}

constexpr ButtonSize ModeTabSize(int textWidth, int textHeight, int imageWidth, int imageHeight) {
  return {std::max(textWidth, imageWidth) + 4, textHeight + imageHeight + 6};
}

constexpr ButtonSize ArrowButtonSize(int imageWidth, int imageHeight) {
  return {imageWidth + 4, imageHeight + 4};
}

constexpr int kBookButtonCount = 7;

struct ButtonPosition {
  int left = 0, top = 0;
};

// Left and top of buttons 0-6. tabWidth is the width of tab 1's pressed image; the row is
// centred under the book, or on the client width from x = 0 when the book does not fit.
constexpr std::array<ButtonPosition, kBookButtonCount> LayoutBookButtons(
    const BookGeometry& g, int tabWidth, int clientWidth,
    const std::array<int, kBookButtonCount>& buttonWidths) {
  std::array<ButtonPosition, kBookButtonCount> at{};
  const bool bookFits = g.bookMarginX + g.bookWidth <= clientWidth;
  const int shift = bookFits ? g.bookMarginX : 0;
  const int available = bookFits ? g.bookWidth : clientWidth;
  const int top = g.bookMarginY + g.bookHeight + 2;
  const int gap = (available - 7 * tabWidth - 54) / 5;
  const int step = tabWidth + gap;
  const int centre0 = tabWidth / 2 + (available - 5 * gap - 7 * (tabWidth + 2)) / 2 + shift - 2;
  for (int i = 0; i < 5; ++i) at[i] = {centre0 + i * step - buttonWidths[i] / 2, top};
  at[5] = {centre0 + 5 * step + 10 - buttonWidths[5] / 2, top};
  at[6] = {at[5].left + buttonWidths[5] + 4, top};
  return at;
}

// Tab captions lie on the application-workspace colour: white on a dark one.
constexpr bool CaptionTextIsWhite(int red, int green, int blue) { return red + green + blue < 382; }

// The book's geometry in pixels, computed when the book is built; the views place
// themselves by it.
extern BookGeometry bookGeometry;
inline const BookGeometry& BookMetrics() { return bookGeometry; }
