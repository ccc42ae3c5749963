#pragma once
// The Theme tab's picture as the screen shows it, for suites that run the program with the
// packs it ships.
#include <windows.h>

#include <string>
#include <vector>

// The cartoon pack's section of the profile: mirthly2.dll and its data files from beside
// the runner, by full paths, and both of its notices already seen, so a start shows none.
// 0 when no data file is there.
int WriteCartoonPackSection(const std::string& profile);

// The window's pixels as the screen shows them, every fourth one each way: plenty to tell
// pictures apart.
std::vector<COLORREF> ScreenPixels(HWND window);

size_t DistinctColours(const std::vector<COLORREF>& pixels);

// Theme mode on that day, as Go To Date would show it; the pack's picture's pixels, none
// (and a failure) when the picture window is missing or hidden.
std::vector<COLORREF> ThemePictureOn(int day, int month, int year);
