#pragma once
// Connects Go To Date and Preferences to the main window's Edit menu commands.

// Sets commandHooks.openGoToDate and commandHooks.openPreferences. Returns 1.
int InstallSmallDialogs();
