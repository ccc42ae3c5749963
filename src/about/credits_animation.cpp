#include "about/credits_animation.h"

int StartCreditsAnimation(HWND, int) { return 0; }
void StopPlayingCreditsAnimation() {}
void StopCreditsAnimation() {}
