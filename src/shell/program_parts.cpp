/*
 * Fills the tables of function pointers through which the book and the main window reach views,
 * dialogs, alarms and printing. Control later flows through those pointers: a menu command runs a
 * commandHooks entry, and a mode's view is reached through its ModeViewOps. A hook left null is
 * skipped when its command runs and grays its menu item if it has one, so a part can be left out
 * by not installing it.
 */
#include "shell/program_parts.h"

#include "about/about_box.h"
#include "alarms/alarm_scheduler_win.h"
#include "animation/startup_animation.h"
#include "base/book_modes.h"
#include "book/book.h"
#include "book/book_buttons.h"
#include "book/mode_views.h"
#include "dialogs/event_editor.h"
#include "dialogs/goto_date_dialog.h"
#include "dialogs/preferences_dialog.h"
#include "printing/page_setup_dialog.h"
#include "printing/print_dialog.h"
#include "printing/printer_access.h"
#include "printing/printer_setup_dialog.h"
#include "shell/settings.h"
#include "themes/pack_manager.h"
#include "views/day_mode.h"
#include "views/month_mode.h"
#include "views/theme_mode.h"
#include "views/week_mode.h"
#include "views/year_mode.h"
#include "winbase/part_links.h"
#include "winbase/shell_windows.h"

// The book's services the parts call; fixed for the program's life.
BookRequests bookRequests{SelectMode,       SavePreferenceSettings, SetBookButtonImages, ThemeTabFrame,
                          EnableModeView,   EnableBookButtons,      SetBookRedraw};

void RegisterThemeModeView() {
  // The braces fill ModeViewOps by position: create, show, hide, destroy.
  SetModeView(MODE_THEME, {CreateThemeView, ShowThemeView, HideThemeView, DestroyThemeView});
}

void RegisterYearModeView() {
  SetModeView(MODE_YEAR, {CreateYearView, ShowYearView, HideYearView, DestroyYearView});
}

void RegisterMonthModeView() {
  SetModeView(MODE_MONTH, {CreateMonthView, ShowMonthView, HideMonthView, DestroyMonthView});
}

void RegisterDayModeView() {
  SetModeView(MODE_DAY, {CreateDayView, ShowDayView, HideDayView, DestroyDayView});
}

void RegisterWeekModeView() {
  SetModeView(MODE_WEEK, {CreateWeekView, ShowWeekView, HideWeekView, DestroyWeekView});
}

int InstallEventEditor() {
  // The argument is passed on to the editor; the menu command sends -1.
  commandHooks.openEventEditor = [](int line) { OpenEventEditor(line); };
  return 1;
}

int InstallSmallDialogs() {
  commandHooks.openGoToDate = [] { GoToDateCommand(); };
  commandHooks.openPreferences = [] { PreferencesCommand(); };
  return 1;
}

int InstallAboutBox() {
  commandHooks.openAboutBox = [] { OpenAboutBox(); };
  return 1;
}

int InstallAnimations() {
  InstallStartupAnimation();
  return 1;
}

int InstallThemePacks() {
  bookHooks.selectThemePack = [](HWND mainWindow, int pack) { SelectThemePack(mainWindow, pack); };
  return 1;
}

int InstallAlarmScheduler() {
  bookHooks.rescanAlarms = RescanAlarmsForChangedEvents;
  return 1;
}

int InstallPrinting() {
  commandHooks.openPrintDialog = [] { OpenPrintDialog(); };
  commandHooks.openPageSetup = [] { OpenPageSetupDialog(); };
  // The lambda drops the dialog's int result, because the menu's hooks are called as functions
  // that return nothing.
  commandHooks.openPrinterSetup = [] { OpenPrinterSetupDialog(); };
  return 1;
}

void TestPrinters() {
  shellWindows.defaultPrinterReady = DefaultPrinterConnected();
  shellWindows.printerInstalled = AnyPrinterInstalled();
  // Stops OnInitMenu from testing again at each menu opening; after that a WM_WININICHANGE repeats
  // the test.
  shellWindows.printersTested = 1;
}

// Has to run before the book is built, which needs the views and the theme-pack hook in place. The
// five views may be registered in any order, since each goes into the slot of its own mode.
void RegisterProgramParts() {
  RegisterThemeModeView();
  RegisterYearModeView();
  RegisterDayModeView();
  RegisterWeekModeView();
  RegisterMonthModeView();
  InstallEventEditor();
  InstallSmallDialogs();
  InstallAboutBox();
  InstallAnimations();
  InstallThemePacks();
  InstallAlarmScheduler();
  InstallPrinting();
}
