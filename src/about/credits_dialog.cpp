/*
 * Shows a modal dialog of names, thanks and a line from the current pack, then starts an animation
 * in it after a delay. Initialisation fills the texts and sets a timer; its first tick starts the
 * animation and notes that in the request, reached through DWLP_USER. Losing activation or a click
 * on the frame stops the animation, and closing also cancels a timer still waiting.
 */
#include "about/credits_dialog.h"

#include <array>
#include <cstdio>

#include "about/credits_animation.h"
#include "base/pending_message.h"
#include "resources/caldesk_ids.h"
#include "themes/pack_manager.h"
#include "winbase/modal_dialog.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {

constexpr size_t kPackLineCapacity = 256;  // the pack's line, at most 255 characters

CreditsRequest* Request(HWND dialog) {
  return reinterpret_cast<CreditsRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

RECT ControlRect(HWND dialog, int id) {
  RECT place{};
  HWND control = GetDlgItem(dialog, id);
  GetWindowRect(control, &place);
  // Maps both corners, as two points, from screen to client coordinates, which is what the
  // animation's placing expects.
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

int FillTexts(HWND dialog) {
  constexpr struct {
    int control;
    UINT string;
  } kNames[] = {{IDC_CREDITS_TOP, IDS_CREDITS_TOP}, {IDC_CREDITS_LEFT, IDS_CREDITS_LEFT},
                {IDC_CREDITS_RIGHT, IDS_CREDITS_RIGHT}};
  for (const auto& names : kNames) {
    const char* text = UTILGETSTRING(names.string);
    if (!text) return 0;
    SetDlgItemTextA(dialog, names.control, text);
  }
  const char* thanks = UTILGETSTRING(IDS_CREDITS_THANKS);
  const char* thanksEnd = UTILGETSTRING(IDS_CREDITS_THANKS_END);
  if (!thanks || !thanksEnd) return 0;
  // The thanks text is kept as two strings; the joined text is cut at 511 characters if it is
  // longer.
  std::array<char, 512> joined{};
  std::snprintf(joined.data(), joined.size(), "%s%s", thanks, thanksEnd);
  SetDlgItemTextA(dialog, IDC_CREDITS_THANKS, joined.data());
  std::array<char, kPackLineCapacity> packLine{};
  PackCreditsLine(packLine.data(), packLine.size());
  SetDlgItemTextA(dialog, IDC_CREDITS_PACK, packLine.data());
  return 1;
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  ClearPendingMessage();
  SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  if (!FillTexts(dialog)) {
    // Ends with 0, which differs from both the OK and the Cancel result, and before any timer is
    // set.
    EndDialog(dialog, 0);
    return FALSE;
  }
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDOK));
  ShowHourglass(0);
  SetTimer(dialog, IDT_CREDITS_ANIMATION, kCreditsAnimationDelay, nullptr);
  return FALSE;
}

// One shot: the pack's credits animation starts once, when the wait is over.
INT_PTR OnTimer(HWND dialog, WPARAM id) {
  if (id != IDT_CREDITS_ANIMATION) return FALSE;
  // A window timer repeats until killed, so it goes before the start, whether or not that
  // succeeds.
  KillTimer(dialog, IDT_CREDITS_ANIMATION);
  // The top of the OK button becomes the animation's lower edge, so the picture stands directly
  // above the button.
  const RECT ok = ControlRect(dialog, IDOK);
  if (StartCreditsAnimation(dialog, ok.top)) {
    if (CreditsRequest* request = Request(dialog)) request->animationStarted = 1;
  }
  return TRUE;
}

// The timer goes first so that no later tick can start an animation in a closing dialog.
INT_PTR OnClose(HWND dialog, int id) {
  KillTimer(dialog, IDT_CREDITS_ANIMATION);
  StopCreditsAnimation();
  ClearPendingMessage();
  EndDialog(dialog, id);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK:
    case IDCANCEL: return OnClose(dialog, id);
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK CREDITSDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_TIMER: return OnTimer(dialog, wParam);
    case WM_NCACTIVATE:
      // wParam is zero when the frame turns inactive; returning FALSE lets the default handling
      // redraw the frame.
      if (!wParam) StopPlayingCreditsAnimation();
      return FALSE;
    case WM_NCLBUTTONDOWN: StopPlayingCreditsAnimation(); return FALSE;
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return FALSE;
  }
}

// The request must outlive the call, because the timer handler writes into it.
int OpenCreditsDialog(HWND owner, CreditsRequest& request) {
  ModalDialogOptions options;
  options.owner = owner;
  return static_cast<int>(RunModalDialog(IDD_CREDITS, CREDITSDLGPROC, &request, options));
}

int OpenCreditsDialog(HWND owner) {
  CreditsRequest request;
  return OpenCreditsDialog(owner, request);
}
