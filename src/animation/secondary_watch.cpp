// The idle watch: every few seconds it looks whether the user has done anything at the
// main window since the last look; the first quiet look plays the secondary animation
// of the start-up animation on the book, once.
#include <array>

#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "animation/startup_animation.h"
#include "base/book_modes.h"
#include "base/shell_state.h"
#include "resources/caldesk_ids.h"
#include "winbase/shell_windows.h"

namespace {

bool AnyMouseButtonDown() {
  return GetAsyncKeyState(VK_LBUTTON) < 0 || GetAsyncKeyState(VK_MBUTTON) < 0 || GetAsyncKeyState(VK_RBUTTON) < 0;
}

// Day mode's own icon animation keeps the book busy while it runs.
bool BookIsBusy() {
  HWND mainWindow = shellWindows.mainWindow;
  return !mainWindow || GetActiveWindow() != mainWindow || (shell.currentMode == MODE_DAY && shell.iconAnimation) ||
         startupAnimation.animationActive;
}

bool IsMouseMovement(UINT message) {
  return message == WM_SETCURSOR || message == WM_NCHITTEST || message == WM_NCMOUSEMOVE || message == WM_MOUSEMOVE;
}

bool IsUserInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
         (message >= WM_LBUTTONDOWN && message <= WM_MOUSELAST) || message == WM_NCLBUTTONDOWN ||
         message == WM_NCRBUTTONDOWN || message == WM_NCMBUTTONDOWN;
}

}  // namespace

void EndSecondaryWatch() {
  if (!startupAnimation.secondaryWatch) return;
  startupAnimation.secondaryWatch = 0;
  if (startupAnimation.watchTimerSet && shellWindows.mainWindow) KillTimer(shellWindows.mainWindow, IDT_SECONDARY_WATCH);
  startupAnimation.watchTimerSet = 0;
}

void CALLBACK CALLBACKCHECKTIMERPROC(HWND, UINT, UINT_PTR, DWORD) {
  if (startupAnimation.userActivity) {
    startupAnimation.userActivity = 0;
    return;
  }
  if (AnimationPlaying(ANIMATION_PLAY_ANY) || BookIsBusy() || AnyMouseButtonDown()) return;
  const int number = startupAnimation.secondaryNumber;
  EndSecondaryWatch();
  std::array<char, kAnimationPathCapacity> path{};
  FindAnimationFile(number, ANIMATION_KIND_SECONDARY, path.data(), path.size());
  // The secondary animation plays on the book whatever its header says.
  if (path[0] && LoadAnimation(path.data())) PlayAnimationOnBook();
}

void NoteMainWindowMessage(UINT message) {
  if (startupAnimation.secondaryWatch && !IsMouseMovement(message)) startupAnimation.userActivity = 1;
}

void NoteInputMessage(const MSG& message) {
  if (!startupAnimation.secondaryWatch || !IsUserInput(message.message)) return;
  HWND mainWindow = shellWindows.mainWindow;
  if (message.hwnd && mainWindow && (message.hwnd == mainWindow || IsChild(mainWindow, message.hwnd))) {
    startupAnimation.userActivity = 1;
  }
}
