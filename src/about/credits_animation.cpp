/*
 * Plays an animation inside a dialog through the engine's one shared loaded animation: find, load,
 * check the flag, place, play, with 0 returned when a step fails.
 */
#include "about/credits_animation.h"

#include <array>

#include "animation/animation_loader.h"
#include "animation/animation_player.h"

int StartCreditsAnimation(HWND dialog, int bottom) {
  std::array<char, kAnimationPathCapacity> path{};
  if (!FindAnimationFile(0, ANIMATION_KIND_CREDITS, path.data(), path.size())) return 0;
  if (!LoadAnimation(path.data())) return 0;
  const AnimationHeader* header = LoadedAnimationHeader();
  if (!header || !(header->flags & ANF_INDIALOG)) {
    StopAnimation();
    return 0;
  }
  RECT client{};
  GetClientRect(dialog, &client);
  // A 200 by 100 animation, client width 400 and bottom 300, starts at 100, 200.
  SetLoadedAnimationOrigin((client.right - header->width) / 2, bottom - header->height);
  return PlayAnimation(dialog);
}

void StopPlayingCreditsAnimation() {
  if (AnimationPlaying(ANIMATION_PLAY_ANY)) StopAnimation();
}

void StopCreditsAnimation() { StopAnimation(); }
