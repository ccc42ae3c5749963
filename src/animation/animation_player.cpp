// The player of the loaded animation on its target window.
#include "animation/animation_player.h"

#include "animation/animation_state.h"
#include "base/window_messages.h"

AnimationLinks animationLinks;

namespace {

struct PlayerState {
  int playing = 0;
  int playKind = 0;
  HWND target = nullptr;
};
PlayerState player;

}  // namespace

int PlayAnimation(HWND target) {
  if (target && IsWindow(target)) PostMessageW(target, MWM_ANIMDONE, 0, 0);
  loadedAnimation = {};
  return 0;
}

int StopAnimation() {
  if (animationLinks.endSecondaryWatch) animationLinks.endSecondaryWatch();
  loadedAnimation = {};
  return 1;
}

int AnimationPlaying(int mask) { return player.playing && (player.playKind & mask) ? 1 : 0; }

void CALLBACK ANIMATIONTIMERFUNC(HWND, UINT, UINT_PTR, DWORD) {}
void CALLBACK DIFFTIMERFUNC(HWND, UINT, UINT_PTR, DWORD) {}
