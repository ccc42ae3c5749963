#pragma once
// Libraries of the system that the program loads when it first needs them rather than
// with the program, and their calls bound by name with the type of their declarations.
#include <windows.h>

// The library from the system folder only, never from the program's or the current one;
// nullptr when it cannot be loaded. Once loaded it stays for the rest of the run.
inline HMODULE LoadSystemLibrary(const wchar_t* name) {
  return LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

// The call named of a loaded library, as the type of its declaration (decltype of the
// function); nullptr without the library or the call.
template <typename Function>
Function* BindCall(HMODULE library, const char* name) {
  return library ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}
