#pragma once
// What a theme pack and the program agree on: the four entry points every pack exports
// (bound by ordinal), the resources the program reads from a pack, the child id of the
// pack's picture window and the focus query sent to it. Both sides include this header;
// the resource ids are plain #defines so a pack's .rc file can include it too.

// Export ordinals of the entry points.
#define TP_ORDINAL_INITIALIZE 2
#define TP_ORDINAL_TERMINATE 3
#define TP_ORDINAL_SETDATE 4
#define TP_ORDINAL_SETACTIVE 5

// Strings the program reads from the pack module.
// The contract version the pack was built for, "NN.NN" (the program takes "01.00").
#define TPS_VERSION 5
// End of the pack's content: four digits of year, two of month 00-11, optionally two of
// day from 00 ("19930700": content runs out with 1 August 1993).
#define TPS_CONTENT_END 144
// Text of the Theme tab, at most 31 characters, may hold a "&" mnemonic.
#define TPS_TAB_TEXT 1000
// Caption of the expiry notice.
#define TPS_NOTICE_CAPTION 1003
// Text of the expiry notice: a format with "%s" (month name) then "%d" (year); at most
// 255 characters.
#define TPS_NOTICE_TEXT 1004
// One line for the program's credits (at most 254 characters).
#define TPS_CREDITS_LINE 1006
// Tag (up to 9 bytes) that animation files must carry while this pack is current.
#define TPS_ANIMATION_TAG 1008

// Bitmaps the program reads from the pack module.
// Theme tab picture for display class 1, 2 (and any other) and 3.
#define TPB_TAB_CLASS1 1004
#define TPB_TAB_CLASS2 1005
#define TPB_TAB_CLASS3 1006
// Picture of the expiry notice.
#define TPB_NOTICE 1007

// The child id of the pack's picture window inside the Theme view.
#define TP_PICTURE_CHILD_ID 1006
// Asks the picture window whether it takes the keyboard focus (wParam 0, lParam 0;
// nonzero: yes). WM_USER + 4096.
#define TPM_QUERYFOCUS 0x1400

// Profile keys of a pack's own section that the program writes (the pack may keep keys
// of its own there too): the library's path, and the two expiry notices seen.
#define TP_KEY_MASTER "Master"
#define TP_KEY_REMINDER1 "Reminder1"
#define TP_KEY_REMINDER2 "Reminder2"

// Sizes of the buffers the program reads a pack's texts into (terminator included).
#define TP_SECTION_CAPACITY 64
#define TP_VERSION_CAPACITY 64
#define TP_CONTENT_END_CAPACITY 16
#define TP_TAB_TEXT_CAPACITY 32
#define TP_NOTICE_CAPTION_CAPACITY 64
#define TP_NOTICE_TEXT_CAPACITY 256
#define TP_CREDITS_CAPACITY 255
#define TP_ANIMATION_TAG_CAPACITY 10

#ifndef RC_INVOKED
#include <windows.h>

#include <cstdint>

// Every result is a 16-bit value that the program ignores.

// TPINITIALIZE (ordinal 2): when the pack becomes current. Creates the picture window as
// child childId of theme covering picture (theme's client coordinates), hidden until
// TPSETACTIVE; page is (0, 0, width, height) of the mode page; section is the pack's
// profile section (at most 63 characters). A second call while initialized does nothing.
using TPINITIALIZEPROC = int16_t(WINAPI*)(HWND theme, HINSTANCE pack, const RECT* picture, const RECT* page,
                                          int16_t childId, const char* section);
// TPTERMINATE (ordinal 3): destroys what TPINITIALIZE and TPSETDATE made. Also called at
// shut-down for packs never initialized, where it does nothing.
using TPTERMINATEPROC = int16_t(WINAPI*)(HWND mainWindow);
// TPSETDATE (ordinal 4): the day to show: day of the month from 0, month 0-11, year
// 1600-9999. The pack prepares its picture and invalidates its window.
using TPSETDATEPROC = int16_t(WINAPI*)(int16_t day, int16_t month, int16_t year);
// TPSETACTIVE (ordinal 5): shows (1, SW_SHOW and invalidate) or hides (0, SW_HIDE) the
// picture; always writes *packPaintsPage: nonzero means the pack paints the whole Theme
// page itself, 0 that the program paints the page around the picture.
using TPSETACTIVEPROC = int16_t(WINAPI*)(int16_t active, int16_t* packPaintsPage);
#endif
