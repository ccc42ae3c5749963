#pragma once
// The margins of Page Setup as numbers: decimal inches from the physical page edges,
// stored as texts that are read back with their defaults.
#include <cstddef>

struct PageSetupMargins {
  double left = 0.75;
  double right = 0.75;
  double top = 1.0;
  double bottom = 1.0;
};

constexpr double kDefaultSideMarginInches = 0.75;  // Left and Right
constexpr double kDefaultEdgeMarginInches = 1.0;   // Top and Bottom

// The margin a stored text gives: one real number (blanks round it allowed), else the
// default. nullptr counts as absent.
double MarginInches(const char* text, double defaultInches);
