#pragma once
// Packed-DIB records made into bitmaps, from a data file or from the pack's resources.
#include <windows.h>

// Reads the record at the file's position: the bitmap, or nullptr. *found is set when a
// record head of a known kind was there (so a failure after it is worth a message).
HBITMAP CartoonFromFile(HANDLE file, bool* found);
// The placeholder picture for the display class, or nullptr.
HBITMAP PlaceholderBitmap(HINSTANCE pack, int displayClass);
