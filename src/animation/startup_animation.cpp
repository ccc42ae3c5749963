/*
 * Picks, loads and starts the start-up animation, then arms the idle watch for the secondary one.
 * A start first clears away whatever was playing, draws a number, and plays the result in the box
 * or on the book, as the animation's header flags say. The global state carries the outcome
 * between calls: animationActive marks a loaded animation until the done handler clears it, and
 * boxAbort tells the box to give up its start. Playing on the book disables the view and buttons,
 * so each such play relies on AnimationDoneOnBook to enable them again.
 */
#include "animation/startup_animation.h"

#include <array>
#include <ctime>

#include "animation/animation_box.h"
#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "animation/startup_choice.h"
#include "base/shell_state.h"
#include "resources/caldesk_ids.h"
#include "themes/pack_manager.h"
#include "themes/pack_profile.h"
#include "winbase/part_links.h"
#include "winbase/shell_windows.h"
#include "vexlo/display_class_cache.h"

StartupAnimationState startupAnimation;

namespace {

constexpr size_t kSectionCapacity = 81;  // a pack's section name, at most 80 bytes
constexpr int kDisplayClassLarge = 3;
constexpr int kDisplayClassMedium = 2;

// The pack's "ISA" value, which each start turns to 0: until then any listed animation
// may play. Without a pack there is nothing to play and nothing is written.
int TakeIsaValue(const ProfileSection& packSection) {
  std::array<char, kSectionCapacity> section{};
  if (!PackSectionName(section.data(), section.size())) return 0;
  const int isa = SectionInteger(packSection, kIsaKey, 1);
  // The section passed in was read earlier, so the caller still acts on the old value; the 0 takes
  // effect at the next start.
  if (isa != 0) WriteProfileText(section.data(), kIsaKey, "0");
  return isa;
}

int ListedAnimationCount(const ProfileSection& section) {
  std::array<int, kMaxAnimationNumbers> numbers{};
  int count = ListAnimationNumbersOf(section, numbers.data(), static_cast<int>(numbers.size()), 0);
  // A large display whose own list is empty falls back to the animations listed for the medium
  // class. Only the count is used; the numbers themselves are dropped.
  if (count == 0 && ProgramDisplayClass() == kDisplayClassLarge) {
    count = ListAnimationNumbersOf(section, numbers.data(), static_cast<int>(numbers.size()), kDisplayClassMedium);
  }
  return count;
}

int DrawRandom() {
  // The generator is local and seeded afresh, so two starts within the same second draw the same
  // number.
  StartupRandom random;
  const uint32_t seed =
      startupAnimation.randomSeed ? startupAnimation.randomSeed() : static_cast<uint32_t>(std::time(nullptr));
  SeedStartupRandom(random, seed);
  return NextStartupRandom(random);
}

int HasAnimationFile(const ProfileSection& section, int number, int kind) {
  std::array<char, kAnimationPathCapacity> path{};
  // The test for a negative number comes first, so a choice of -1 is answered without a lookup.
  return number >= 0 && FindAnimationFileOf(section, number, kind, 0, path.data(), path.size());
}

// Loads animation number (kind 0); an explicit number without a key finds an empty
// path, whose load fails without a message.
int LoadNumberedAnimation(const ProfileSection& section, int number) {
  std::array<char, kAnimationPathCapacity> path{};
  if (number >= 0) FindAnimationFileOf(section, number, ANIMATION_KIND_NUMBERED, 0, path.data(), path.size());
  return LoadAnimation(path.data());
}

void StartSecondaryWatch(int number) {
  // The watch's state is complete before the timer exists, and activity from before the watch is
  // forgotten. If SetTimer fails, watchTimerSet stays 0.
  startupAnimation.secondaryNumber = number;
  startupAnimation.secondaryWatch = 1;
  startupAnimation.userActivity = 0;
  startupAnimation.watchTimerSet =
      SetTimer(shellWindows.mainWindow, IDT_SECONDARY_WATCH, startupAnimation.watchPeriod, CALLBACKCHECKTIMERPROC) != 0;
}

int HoldTicks() {
  // The player asks this through animationLinks; it is nonzero while the main window is minimized
  // with a start-up animation active.
  return shellWindows.mainWindow && IsIconic(shellWindows.mainWindow) && startupAnimation.animationActive;
}

}  // namespace

void InstallStartupAnimation() {
  animationLinks.endSecondaryWatch = EndSecondaryWatch;
  animationLinks.holdTicks = HoldTicks;
}

int StartAnimation(int number) {
  HWND mainWindow = shellWindows.mainWindow;
  if (!mainWindow || GetActiveWindow() != mainWindow) return 0;
  // The old animation and its box go before anything is loaded, so their ending cannot touch the
  // state set up below.
  StopAnimation();
  DestroyAnimationBox();
  // The pack's section is read once for all that follows. Taking the ISA value writes
  // only that key, which none of the animation lookups reads.
  const ProfileSection section = CurrentAnimationSection();
  const int isa = TakeIsaValue(section);
  // An interruption of an earlier animation must not stop the box of this one.
  startupAnimation.boxAbort = 0;
  const int count = ListedAnimationCount(section);
  // With 3 listed animations and an ISA value of 0 the draw is taken mod 15: 17 gives 2, which can
  // play, while 7 gives 7, which fails the test against count below.
  int choice = count < 1 ? -1 : ChooseStartupAnimation(count, isa, DrawRandom());
  // An explicit number overrides the draw, yet the ISA value has been used up all the same.
  if (number != -1) choice = number;
  startupAnimation.animationActive = 0;
  // An explicit number skips both the user's setting and the file check; a drawn one must pass
  // both.
  const bool wanted = number != -1 || (shell.initialAnimation && choice >= 0 && choice < count &&
                                       HasAnimationFile(section, choice, ANIMATION_KIND_NUMBERED));
  if (wanted && LoadNumberedAnimation(section, choice)) {
    // Set before playing begins, because HoldTicks and the closing code read it.
    startupAnimation.animationActive = 1;
    const AnimationHeader* header = LoadedAnimationHeader();
    const uint16_t flags = header ? header->flags : 0;
    // The box takes precedence when both flags are set.
    if (flags & ANF_INBOX) {
      CreateAnimationBox(mainWindow);
    } else if (flags & ANF_SCREEN) {
      PlayAnimationOnBook();
    }
  }
  // This does not depend on the first animation having loaded; the same number selects the
  // secondary file.
  if (shell.secondaryAnimation && HasAnimationFile(section, choice, ANIMATION_KIND_SECONDARY)) StartSecondaryWatch(choice);
  return 1;
}

void PlayAnimationOnBook() {
  HWND mainWindow = shellWindows.mainWindow;
  // The controls are disabled before the first tick can draw, so the view does not take input
  // during the animation.
  if (bookRequests.enableModeView) bookRequests.enableModeView(shell.currentMode, 0);
  if (bookRequests.enableBookButtons) bookRequests.enableBookButtons(0);
  PlayAnimation(mainWindow);
  // The view that may have held the focus is now disabled, so keys go to the main window.
  SetFocus(mainWindow);
}

void AnimationDoneOnBook() {
  startupAnimation.animationActive = 0;
  if (bookRequests.enableModeView) bookRequests.enableModeView(shell.currentMode, 1);
  if (bookRequests.enableBookButtons) bookRequests.enableBookButtons(1);
  if (shellWindows.mainWindow) {
    // The children are invalidated too, since the animation drew over them; without RDW_UPDATENOW
    // the painting waits for the next paint messages.
    RedrawWindow(shellWindows.mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void InterruptAnimation() {
  // Set even when nothing plays, because a box may be open that has not yet started its animation.
  startupAnimation.boxAbort = 1;
  if (AnimationPlaying(ANIMATION_PLAY_ANY)) StopAnimation();
}

void EndAnimationForClose() {
  if (AnimationPlaying(ANIMATION_PLAY_ANY) || startupAnimation.animationActive) StopAnimation();
  EndSecondaryWatch();
  DestroyAnimationBox();
  // If stopping and closing the box have not already cleared the flag, the book is enabled here
  // directly rather than by a later message.
  if (startupAnimation.animationActive) AnimationDoneOnBook();
}
