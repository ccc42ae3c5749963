#pragma once
// The start-up animation and the secondary animation: which one plays when the program
// starts (the pack's "ISA" key and the one-in-five rule), playing it in the animation
// box or directly on the book, and the idle watch (timer 235) that plays the secondary
// animation once the user has left the main window alone for a few seconds.
#include <windows.h>

#include <cstdint>

constexpr UINT kSecondaryWatchPeriod = 3000;  // ms between two looks of the idle watch
constexpr const char kIsaKey[] = "ISA";

struct StartupAnimationState {
  int animationActive = 0;  // a start-up animation is loaded, until the box closes or MWM_ANIMDONE
  HWND animationBox = nullptr;  // the "AniShell" window
  int boxAbort = 0;    // the box must not start its animation (the user went elsewhere)
  int firstPaint = 0;  // the box has not been painted yet
  int secondaryWatch = 0;  // the idle watch waits
  int watchTimerSet = 0;   // timer 235 is set
  int userActivity = 0;    // the user did something at the main window since the last look
  int secondaryNumber = 0; // whose secondary animation the watch plays
  int bookDisabled = 0;    // the box has the menu bar, the view and the book buttons disabled
  // The draw's seed; null takes the time in seconds. Tests give their own.
  uint32_t (*randomSeed)() = nullptr;
  UINT watchPeriod = kSecondaryWatchPeriod;
};
extern StartupAnimationState startupAnimation;

// Joins the player to the idle watch and the box; called once before any animation.
void InstallStartupAnimation();

// number -1 lets the program choose the start-up animation, 0 or more plays that one.
// 0 when the main window is not the active window (nothing is done), else 1.
int StartAnimation(int number);

// The idle watch's timer procedure; one look every kSecondaryWatchPeriod.
void CALLBACK CALLBACKCHECKTIMERPROC(HWND window, UINT message, UINT_PTR timerId, DWORD systemTime);
// Ends a waiting watch: timer 235 is killed.
void EndSecondaryWatch();

// Every message of the main window but those of mere mouse movement counts as the
// user's activity while the watch waits.
void NoteMainWindowMessage(UINT message);
// Keys and mouse buttons on any window inside the main window count too, so that a
// user typing in a view is not interrupted.
void NoteInputMessage(const MSG& message);

// The user went elsewhere: the main window lost activation, its frame or caption was
// clicked or a menu opened. The box abandons its start and whatever plays stops.
void InterruptAnimation();
// The program closes: whatever plays or is loaded is stopped and the box closed, so the
// book is enabled again before it is taken down.
void EndAnimationForClose();

// Plays the loaded animation directly on the main window, with the view and the book
// buttons disabled until MWM_ANIMDONE.
void PlayAnimationOnBook();
// MWM_ANIMDONE at the main window: the start-up animation is over; the view and the
// book buttons are enabled and the book repainted.
void AnimationDoneOnBook();
