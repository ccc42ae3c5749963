#pragma once
// The program's registration with the pack support library vexlotp.dll, which the packs
// use to read their picture files: made once at start-up before the packs are loaded,
// ended at shut-down after they are unloaded. (The library's own header, which the packs
// include, belongs to the modules above the program; these are its entries the program
// itself calls, with the same signatures.)
#include <windows.h>

extern "C" __declspec(dllimport) int WINAPI VEXLOTPINITIALIZE(WORD clientValue);
extern "C" __declspec(dllimport) int WINAPI VEXLOTPTERMINATE(void);

// Expands count compressed bytes into destination (destinationSize bytes, never more
// written); the difference animations' frames. 1 or 0.
extern "C" __declspec(dllimport) int WINAPI DECODEBITSFROMBUFFER(const void* source, void* destination, WORD count,
                                                                DWORD destinationSize);
