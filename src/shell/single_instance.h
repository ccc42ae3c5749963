#pragma once
// One running copy of the program. A second copy hands its command-line file to the
// first copy's main window (WM_COPYDATA, treated as MWM_OPENFILE) and ends.
#include <windows.h>

constexpr ULONG_PTR COPYDATA_OPENFILE = 0x464F5856;  // "VXOF": a full path follows

// 1 when another copy runs and has been handed the file (this copy must end), 0 when
// this is the first copy; the first copy holds the instance mutex until it ends.
int HandOverToRunningCopy(const char* fileName);
// Lets a later copy run on its own again (at shut-down).
void ReleaseRunningCopyLock();
// Reads a WM_COPYDATA request into path (NUL-terminated, cut to capacity). 1 when it was
// an open-file request, 0 for anything else.
int ReadOpenFileRequest(const COPYDATASTRUCT* data, char* path, size_t capacity);
