#include "book/mode_views.h"

#include <array>

BookHooks bookHooks;

namespace {

// One entry per mode (Theme, Day, Week, Month, Year), empty until a view joins the book
// by filling its entry with its create, show, hide and destroy.
std::array<ModeViewOps, 5> modeViews{};

const ModeViewOps kNoView{};

}  // namespace

const ModeViewOps& ModeView(int mode) {
  if (mode < 0 || mode >= static_cast<int>(modeViews.size())) return kNoView;
  return modeViews[mode];
}

void SetModeView(int mode, const ModeViewOps& view) {
  if (mode < 0 || mode >= static_cast<int>(modeViews.size())) return;
  modeViews[mode] = view;
}
