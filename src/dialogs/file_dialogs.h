#pragma once
// The program's own File Open (dialog 1000) and File Save As (dialog 1001) dialogs:
// an edit field, the current directory and list boxes filled with directory listings.
// They walk the tree by changing the process's current directory, and hand back a name
// that may be relative to it.
#include <windows.h>

#include <array>
#include <cstddef>

struct FileDialogState {
  // The File Open pattern: "*.ce" from the first File Open on, then what the user typed.
  std::array<char, 144> openPattern{};
};

// What File Open and File Save As are given through lParam: the name File Open edits,
// or the target File Save As edits, and its capacity; OK leaves the chosen name there.
struct FileDialogRequest {
  char* name = nullptr;
  size_t capacity = 0;
};

extern FileDialogState fileDialogs;

INT_PTR CALLBACK FILEOPENDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FILESAVEASDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs File Open on name (the file to open; empty shows the pattern) and leaves the
// chosen name in it. 1 when a name was chosen; 0 for Cancel, and also when the first
// listing failed, whose message "Cannot create directory listing." has then been shown;
// -1 when the dialog could not be made (insufficient memory is left pending).
int RunFileOpenDialog(char* name, size_t capacity);
// Runs File Save As on target (the path to save to) and leaves the chosen name in it;
// results as RunFileOpenDialog.
int RunFileSaveAsDialog(char* target, size_t capacity);
