#pragma once
// The shell's state shared by the whole program: the day and mode the book shows and
// the settings read from the profile at start-up.
#include <array>
#include <cstddef>
#include <cstdint>

extern int32_t currentDay;  // day number the book shows
extern int currentMode;     // -1 none yet, 0 Theme, 1 Day, 2 Week, 3 Month, 4 Year

extern int initialModeSetting;  // 1000-1005
extern int initialAnimation;
extern int secondaryAnimation;
extern int iconAnimation;
extern int showMonthEvents;

// Colours as COLORREF values (0x00BBGGRR), mapped to the screen's nearest colours.
extern uint32_t themeFaceColor;
extern uint32_t themePagesColor;
extern uint32_t bookCoverColor;
extern uint32_t bookPagesColor;

// The full path of the profile file that every part of the program reads and writes.
// Sized for today's long paths rather than 144 bytes.
constexpr size_t kProfilePathCapacity = 1024;
extern std::array<char, kProfilePathCapacity> profileFileName;
inline const char* ProfileFileName() { return profileFileName.data(); }
