#pragma once
// The sections "Internal" and "Colors" of the profile: read once at start-up into the
// shell state, written back at shut-down and by the Preferences dialog.

// Reads the settings from the profile file named by the utility library (text 513) into
// the shell state and restores the working directory. Returns 1.
int LoadSettings();
// The same from a profile file given by its path, which becomes the profile file name.
int LoadSettingsFrom(const char* profilePath);
// Writes "Mode", "Directory" and "Event File", in this order. 1 when all were written.
int SaveShutdownSettings();
// Writes "Initial Mode", "Initial Animation", "Secondary Animation", "Icon Animation"
// and "Show Month Events", in this order. 1 when all were written.
int SavePreferenceSettings();
// The profile's "Event File" (empty when missing); valid until the next call.
const char* StartupEventFile();
