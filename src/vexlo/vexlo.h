#pragma once
// The utility library vexlo.dll: the ten services the program and the theme packs
// import from it, by ordinal (see vexlo.def). Texts are NUL-terminated ANSI strings.
#include <windows.h>

#ifdef VEXLO_BUILDING_DLL
#define VEXLOAPI extern "C" __declspec(dllexport)
#else
#define VEXLOAPI extern "C" __declspec(dllimport)
#endif

// Ordinal 3. Registers the program instance whose string table UTILGETSTRING reads.
// Nonzero on success; called once before any window is created.
VEXLOAPI BOOL WINAPI UTILINITIALIZE(HINSTANCE program);
// Ordinal 4. Frees every text UTILGETSTRING handed out; called once at shut-down.
VEXLOAPI void WINAPI UTILTERMINATE(void);
// Ordinal 5. Nonzero when a file (not a directory) of that full path exists.
VEXLOAPI BOOL WINAPI UTILFILEEXISTS(const char* path);
// Ordinal 6. The window that owns every message box and the alarm dialog.
VEXLOAPI HWND WINAPI UTILMSGOWNER(HWND mainWindow);
// Ordinal 7. 1 (non-square pixels or fewer than 480 lines), 3 (at least 1024 x 768)
// or 2 (anything else).
VEXLOAPI int WINAPI UTILDISPLAYCLASS(void);
// Ordinal 9. The character after "&" in the text of the child, or 0 when it has none.
VEXLOAPI int WINAPI UTILITEMMNEMONIC(HWND parent, int childId);
// Ordinal 10. The direct child of parent that is or contains focus, else nullptr.
VEXLOAPI HWND WINAPI UTILFOCUSCHILD(HWND parent, HWND focus);
// Ordinal 11. The text of a string identifier: the library's own for its identifiers,
// else the registered program's. nullptr when there is none. Valid until UTILTERMINATE.
VEXLOAPI const char* WINAPI UTILGETSTRING(UINT id);
// Ordinal 12. Moves window so that its point at (x %, y %) of its own size lands on
// the point at (refX %, refY %) of reference (nullptr = the screen's work area).
VEXLOAPI BOOL WINAPI UTILPLACEWINDOW(HWND window, int xPercent, int yPercent, HWND reference,
                                     int refXPercent, int refYPercent, UINT flags);
// Ordinal 13. Versions "NN.NN" in a 6-byte field. Mode 1 stores text into field;
// mode 2: nonzero when field is older than text; mode 6: nonzero when newer.
VEXLOAPI BOOL WINAPI UTILVERSION(char* field, int mode, const char* text);
