#pragma once
// State that the modules of vexlo.dll share: the library's own module and the
// program instance that UTILINITIALIZE registered.
#include <windows.h>

#include <string>

struct LibraryState {
  HINSTANCE module = nullptr;
  HINSTANCE program = nullptr;
};

extern LibraryState library;

// Drops every cached text; pointers handed out before become invalid.
void ClearStringCache();

// The full path of the profile file: VEXLO_INI, else vexlo.ini beside the program
// when it exists, else vexlo.ini in the user's application data folder under Vexlo
// (created). 1 on success, 0 when no path could be formed.
int ResolveProfilePath(std::string& path);
