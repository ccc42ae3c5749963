#pragma once
// Window geometry is given in tenths of dialog units; these turn it into pixels.

constexpr int AXIS_VERTICAL = 1, AXIS_HORIZONTAL = 2;

// value x baseX / 40 horizontally, value x baseY / 80 vertically, the product in 32
// bits and the quotient truncated; 0 for any other axis.
constexpr int ScaleDialogTenths(int value, int axis, int baseX, int baseY) {
  if (axis == AXIS_HORIZONTAL) return static_cast<int>(static_cast<long long>(value) * baseX / 40);
  if (axis == AXIS_VERTICAL) return static_cast<int>(static_cast<long long>(value) * baseY / 80);
  return 0;
}

// Tenths of dialog units in pixels for one pair of base units: H across, V down.
struct DialogTenths {
  int baseX = 0, baseY = 0;
  constexpr int H(int tenths) const { return ScaleDialogTenths(tenths, AXIS_HORIZONTAL, baseX, baseY); }
  constexpr int V(int tenths) const { return ScaleDialogTenths(tenths, AXIS_VERTICAL, baseX, baseY); }
};

// The same with the system's dialog base units (GetDialogBaseUnits).
int DlgTenthsToPixels(int value, int axis);
