#pragma once
// Joins the program's parts to the book and the menu: the views into the book's table,
// the dialogs into the command table, the book's services into the parts' requests.
// This is the one place where a part is joined; a part never includes the book or the
// shell.

// Called once at start-up before the book is built; every join below.
void RegisterProgramParts();

// Each view into the book's mode table; called before the book is built.
void RegisterThemeModeView();
void RegisterYearModeView();
void RegisterDayModeView();
void RegisterWeekModeView();
void RegisterMonthModeView();

// Sets commandHooks.openEventEditor, so "&Events..." and the views' open requests open
// the editor. Returns 1.
int InstallEventEditor();
// Sets commandHooks.openGoToDate and commandHooks.openPreferences. Returns 1.
int InstallSmallDialogs();
// Sets commandHooks.openAboutBox, so Help "&About..." opens the About box. Returns 1.
int InstallAboutBox();
// Joins the player to the start-up animation's idle watch and box. Returns 1.
int InstallAnimations();
// Sets bookHooks.selectThemePack, so the book makes the default pack current when it is
// built and the "&Themes" items switch packs. Returns 1.
int InstallThemePacks();
// Sets bookHooks.rescanAlarms, so changed events rescan today's alarms while the alarm
// scheduler runs (the hook does nothing before it starts or after it stops). Returns 1.
int InstallAlarmScheduler();
// Sets the hooks of "&Print...", "Page Se&tup..." and "P&rinter Setup...". Returns 1.
int InstallPrinting();
// The printer tests of the menu: shellWindows.defaultPrinterReady (WIN.INI names a
// default printer on a port) and shellWindows.printerInstalled (some printer has a port).
// They may leave a printer message pending; the caller clears it.
void TestPrinters();
