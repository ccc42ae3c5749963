#pragma once
// The theme packs of the program: found in the profile at start-up, checked, listed in
// the "&Themes" menu, one of them current (initialized against the Theme view and giving
// the Theme tab its look), switched by the menu, unloaded at shut-down.
#include <windows.h>

#include <cstddef>

// Inserts the "&Themes" popup before "&Help" and loads every pack listed under "Theme
// Packs" (at most kMaxThemePacks), each refusal reported at once. Called once at start-up.
// 1, or 0 when the popup could not be made (no pack is loaded then).
int LoadThemePacks(HWND mainWindow);
// Makes table entry pack current (-1 or out of range: the profile's "Default Theme Pack",
// itself clamped to the table). Always 1.
int SelectThemePack(HWND mainWindow, int pack);
// Terminates every loaded pack, initialized or not, in load order, and frees its library.
void UnloadThemePacks(HWND mainWindow);

// The current pack's name, its credits line and its animation tag; the empty text when
// there is no current pack or it has no such string. 1 when the text is not empty.
int PackSectionName(char* buffer, size_t capacity);
int PackCreditsLine(char* buffer, size_t capacity);
int PackAnimationTag(char* buffer, size_t capacity);
