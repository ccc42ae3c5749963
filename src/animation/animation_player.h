#pragma once
// The player of the loaded animation: a sprite animation or a difference animation on
// a target window (the animation box, the main window or the credits dialog), driven by
// timer 234 of that window. When it ends, by its last step or frame, a failure or
// StopAnimation, what it covered is restored, everything is freed, the timer is killed
// and MWM_ANIMDONE is posted to the target. One animation plays at a time.
#include <windows.h>

#include <cstdint>

constexpr UINT_PTR ANIMATION_TIMER_ID = 234;

constexpr int ANIMATION_PLAY_BOX = 1;     // the header has ANF_INBOX
constexpr int ANIMATION_PLAY_DIRECT = 2;  // on a window or the screen
constexpr int ANIMATION_PLAY_ANY = 3;

// Starts the loaded animation on target. 1; 0 when nothing is loaded or the start
// failed, in which case everything is freed and MWM_ANIMDONE posted to target.
int PlayAnimation(HWND target);
// Ends the secondary-animation watch (through animationLinks), then stops whatever
// plays and frees whatever is loaded: the target's screen is restored, timer 234 killed,
// MWM_ANIMDONE posted to the target of an animation that had started. Always 1.
int StopAnimation();
// 1 while an animation plays whose kind is in mask (ANIMATION_PLAY_*).
int AnimationPlaying(int mask);

// The timer procedures of timer 234.
void CALLBACK ANIMATIONTIMERFUNC(HWND window, UINT message, UINT_PTR timerId, DWORD systemTime);
void CALLBACK DIFFTIMERFUNC(HWND window, UINT message, UINT_PTR timerId, DWORD systemTime);

// What the player asks of the animation box and the start-up animation, filled by them;
// null means there is nothing to ask.
struct AnimationLinks {
  // StopAnimation first ends the idle watch for the secondary animation.
  void (*endSecondaryWatch)() = nullptr;
  // 1 while ticks must wait: the main window is minimized with a start-up animation on.
  int (*holdTicks)() = nullptr;
};
extern AnimationLinks animationLinks;
