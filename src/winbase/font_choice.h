#pragma once
// The rules that pick the shell's small and large fonts among the enumerated sizes of
// one face, one enumerated font at a time.

enum class FontStep { Skip, Take, TakeAndStop };

// Small font: the lowest size. Starts with a candidate height of 200; a font lower
// than the candidate becomes the candidate.
constexpr int SMALL_FONT_START_HEIGHT = 200;
constexpr FontStep SmallFontStep(int candidateHeight, int height) {
  return height < candidateHeight ? FontStep::Take : FontStep::Skip;
}

// Large font: the tallest raster size up to 72 pixels, or the first scalable font at
// 72 pixels (taken at once). Starts with a candidate height of 0.
constexpr int LARGE_FONT_START_HEIGHT = 0;
constexpr int LARGE_FONT_MAX_HEIGHT = 72;
constexpr FontStep LargeFontStep(int candidateHeight, int height, bool raster) {
  if (!raster) return FontStep::TakeAndStop;
  return height > candidateHeight && height <= LARGE_FONT_MAX_HEIGHT ? FontStep::Take
                                                                      : FontStep::Skip;
}
