#pragma once
// The four entry points every theme pack exports, bound by ordinal. Integers are the
// 16-bit values of the contract; results are ignored by the host.
#include <windows.h>

#include <cstdint>

constexpr int TP_ORDINAL_INITIALIZE = 2;
constexpr int TP_ORDINAL_TERMINATE = 3;
constexpr int TP_ORDINAL_SETDATE = 4;
constexpr int TP_ORDINAL_SETACTIVE = 5;

// The child id of the pack's picture window inside the Theme view, and the message that
// asks that window whether it takes the keyboard focus (nonzero: yes).
constexpr int TP_PICTURE_CHILD_ID = 1006;
constexpr UINT TPM_QUERYFOCUS = WM_USER + 4096;

// Creates the pack's picture window (child childId of theme, covering picture, hidden).
using TPINITIALIZEPROC = int16_t(WINAPI*)(HWND theme, HINSTANCE pack, const RECT* picture, const RECT* page,
                                          int16_t childId, const char* section);
// Destroys what TPINITIALIZE and TPSETDATE made; harmless on a pack never initialized.
using TPTERMINATEPROC = int16_t(WINAPI*)(HWND mainWindow);
// The day to show: day of the month from 0, month 0-11, year.
using TPSETDATEPROC = int16_t(WINAPI*)(int16_t day, int16_t month, int16_t year);
// Shows (1) or hides (0) the picture; always writes the flag: nonzero means the pack
// paints the whole Theme page itself.
using TPSETACTIVEPROC = int16_t(WINAPI*)(int16_t active, int16_t* packPaintsPage);
