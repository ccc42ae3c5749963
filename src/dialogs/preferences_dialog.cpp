/*
 * Shows the start-up mode and four switches held in shell and writes them back on OK. The controls
 * are filled from shell when the dialog opens and read again only in OnOk, so Cancel has nothing
 * to undo. OnOk updates shell first, then has the settings saved and the book's modes told.
 */
#include "dialogs/preferences_dialog.h"

#include <array>

#include "resources/caldesk_ids.h"
#include "base/book_modes.h"
#include "winbase/part_links.h"
#include "winbase/help.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"
#include "winbase/modal_dialog.h"

namespace {

// Ties a check box to the setting it shows. The table holds pointers into shell, so loading and
// storing run through the same rows, and a new switch needs one more row and the array's size
// raised.
struct SwitchBox {
  int id;
  int* value;
};

// The switches in the order they are written to the profile.
const std::array<SwitchBox, 4> kSwitches = {{
    {IDC_INITIAL_ANIMATION, &shell.initialAnimation},
    {IDC_SECONDARY_ANIMATION, &shell.secondaryAnimation},
    {IDC_ICON_ANIMATION, &shell.iconAnimation},
    {IDC_SHOW_MONTH_EVENTS, &shell.showMonthEvents},
}};

INT_PTR OnInitDialog(HWND dialog) {
  ClearPendingMessage();
  // The setting holds the control id of the radio button, not a mode number, so it goes to
  // CheckRadioButton unchanged.
  CheckRadioButton(dialog, IDC_INITIAL_MODE_FIRST, IDC_INITIAL_MODE_LAST, shell.initialModeSetting);
  for (const SwitchBox& box : kSwitches) {
    CheckDlgButton(dialog, box.id, *box.value ? BST_CHECKED : BST_UNCHECKED);
  }
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDOK));
  ShowHourglass(0);
  return FALSE;
}

// The first checked radio button; the setting stays when none is checked.
int CheckedInitialMode(HWND dialog) {
  for (int id = IDC_INITIAL_MODE_FIRST; id <= IDC_INITIAL_MODE_LAST; ++id) {
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return id;
  }
  return shell.initialModeSetting;
}

INT_PTR OnOk(HWND dialog) {
  // The settings must be in shell before savePreferenceSettings is called, as that call is given
  // no values.
  shell.initialModeSetting = CheckedInitialMode(dialog);
  for (const SwitchBox& box : kSwitches) {
    *box.value = IsDlgButtonChecked(dialog, box.id) == BST_CHECKED ? 1 : 0;
  }
  bookRequests.savePreferenceSettings();
  // Each mode from MODE_THEME to MODE_YEAR is told of the new options with the current day, not
  // only the mode now shown.
  for (int mode = MODE_THEME; mode <= MODE_YEAR; ++mode) {
    bookRequests.selectMode(shellWindows.mainWindow, shell.currentDay, mode, SMK_OPTIONS);
  }
  return AcceptModalDialog(dialog);
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK: return OnOk(dialog);
    case IDCANCEL: return CancelModalDialog(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_PREFERENCES); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK PREFERENCESDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The dialog works on shell directly, so it is opened with a null parameter and lParam is not
    // used.
    case WM_INITDIALOG: return OnInitDialog(dialog);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return FALSE;
  }
}

int PreferencesCommand() {
  return static_cast<int>(RunModalDialog(IDD_PREFERENCES, PREFERENCESDLGPROC, nullptr));
}
