#pragma once
// The pack support library vexlotp.dll: the services the program and the theme packs
// import from it by ordinal (see vexlotp.def). A file handle is an open Win32 file
// handle (what the program's file interface holds), positioned by the caller.
#include <windows.h>

#ifdef VEXLOTP_BUILDING_DLL
#define VEXLOTPAPI extern "C" __declspec(dllexport)
#else
#define VEXLOTPAPI extern "C" __declspec(dllimport)
#endif

// Ordinal 1. Called when the library is unloaded; 1.
VEXLOTPAPI int WINAPI WEP(int exitCode);
// Ordinal 2. Keeps the library's instance; 1.
VEXLOTPAPI int WINAPI LIBMAIN(HINSTANCE instance, WORD dataSegment, WORD heapSize, LPSTR commandLine);
// Ordinal 3. Registers the calling program with its value: 1, or 0 when all 10 entries
// of the registry are taken. A program that registers twice takes two entries.
VEXLOTPAPI int WINAPI VEXLOTPINITIALIZE(WORD clientValue);
// Ordinal 4. Frees the first entry of the calling program; 1.
VEXLOTPAPI int WINAPI VEXLOTPTERMINATE(void);
// Ordinal 6. The index range of a theme file into *first and *last (either may be null);
// the file position is kept. Always 1: outputs that could not be read are left as the
// caller preset them.
VEXLOTPAPI int WINAPI GETDATERANGE(HANDLE file, DWORD* first, DWORD* last);
// Ordinal 7. Always 0.
VEXLOTPAPI int WINAPI GETTPVERSION(WORD ignored);
// Ordinal 8. Positions file at the record of index: 1, or 0 when the range cannot be
// read, the index is outside it, or its table entry or record offset lies outside the
// file (the position is then kept).
VEXLOTPAPI int WINAPI POINTFILETOTHEME(HANDLE file, DWORD index);
// Ordinal 9. Reads the compressed bitmap record at the file's position and makes it a
// bitmap; the file is left after the record. The bitmap, or nullptr.
VEXLOTPAPI HBITMAP WINAPI LOADCOMPRESSEDBITMAP(HANDLE file);
// Ordinal 10. Expands count compressed bytes at source into destination, which holds
// destinationSize bytes: never more is written (a stream that would expand beyond it
// fails), and what a stream ending short leaves is zero. 1 or 0.
VEXLOTPAPI int WINAPI DECODEBITSFROMBUFFER(const void* source, void* destination, WORD count,
                                           DWORD destinationSize);
// Ordinal 11. The same with the compressed bytes read from file's position.
VEXLOTPAPI int WINAPI DECODEBITSFROMFILE(HANDLE file, void* destination, WORD count,
                                         DWORD destinationSize);
