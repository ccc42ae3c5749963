#pragma once
// The name and pattern rules of the File Open and Save As dialogs: which typed text is
// a pattern worth keeping, which part of a name survives a walk through directories,
// and the decision between listing a directory and accepting a file name.
#include <cstddef>

// Longest pattern adopted where file names follow the 8.3 rule.
constexpr size_t kShortPatternLimit = 12;

// 1 when text holds "*" or "?".
int HasWildcard(const char* text);

// The part of path after its last "\", "/" or ":" (the whole path when there is none).
const char* PathLastPart(const char* path);

// When the last part of path (leading blanks skipped) is a usable pattern: not empty,
// holding "*" or "?" and at most one ".", and of at most 12 characters unless
// longNames, copies it into pattern and returns 1. Else 0 and pattern is unchanged
// (also when the part does not fit into capacity).
int AdoptFilePattern(const char* path, char* pattern, size_t capacity, int longNames);

// Copies the file part of path into saveTarget unless path holds "*" or "?" or its file
// part is empty or does not fit. path may be saveTarget itself. Returns saveTarget.
const char* KeepSaveFileName(const char* path, char* saveTarget, size_t capacity);

// The name File Save As shows for target when directory (the current directory) is
// current: the part after the last "\" when target begins with directory (with a
// trailing "\" added, letters compared without regard to case) and the rest holds no
// "\" or "/"; otherwise the whole target. Cut to capacity.
void SaveAsShownName(const char* target, const char* directory, char* shown, size_t capacity);

// Turns a directory name into a listing of that directory: appends "\" unless text is
// empty or ends in "\" or ":", then pattern. 1, or 0 (text unchanged) when it does not fit.
int AppendListingPattern(char* text, size_t capacity, const char* pattern);

// What ParseDialogFileName needs of the dialog and the file system.
struct DialogListing {
  void* context = nullptr;
  // The text of the name field into buffer; 0 when it does not fit into capacity.
  int (*readName)(void* context, char* buffer, size_t capacity) = nullptr;
  // 1 when path names a reachable directory (the system's error box may appear).
  int (*directoryExists)(void* context, const char* path) = nullptr;
  // Lists the directories and drives of spec's place into the directory list and makes
  // that place current. On success spec keeps only its last part; 0 when the place
  // does not exist or spec's last part holds no wildcard and is no directory.
  int (*listDirectories)(void* context, char* spec, size_t capacity) = nullptr;
  // The same for the files matching spec's last part; null when the dialog lists no files.
  int (*listFiles)(void* context, char* spec, size_t capacity) = nullptr;
  // 1 when the last failure was a device that did not answer (an empty drive).
  int (*deviceFailed)(void* context) = nullptr;
  // Whether the file system has long names (patterns longer than 12 are kept).
  int longNames = 0;
};

// Reads the name field into name and decides: 1 = stay in the dialog (a listing was
// shown, or the entry is not usable), 0 = accept the file name now in name. A listing
// in a dialog with a file list may adopt its pattern into pattern. A pending message
// left from the previous attempt is reported first.
int ParseDialogFileName(const DialogListing& listing, char* name, size_t nameCapacity,
                        char* pattern, size_t patternCapacity);
