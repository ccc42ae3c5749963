/*
 * Points two main window command hooks at small wrappers that run the Go To Date and Preferences
 * commands.
 */
#include "dialogs/small_dialogs.h"

#include "dialogs/goto_date_dialog.h"
#include "dialogs/preferences_dialog.h"
#include "shell/main_window.h"

namespace {

void OpenGoToDate() { GoToDateCommand(); }
void OpenPreferences() { PreferencesCommand(); }

}  // namespace

int InstallSmallDialogs() {
  commandHooks.openGoToDate = OpenGoToDate;
  commandHooks.openPreferences = OpenPreferences;
  return 1;
}
