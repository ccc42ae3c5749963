#pragma once
// The shell's state shared by the whole program: the day and mode the book shows and
// the settings read from the profile at start-up.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/profile_values.h"

// The full path of the profile file that every part of the program reads and writes.
// Sized for today's long paths rather than 144 bytes.
constexpr size_t kProfilePathCapacity = 1024;

struct ShellState {
  int32_t currentDay = 0;  // day number the book shows
  int currentMode = -1;    // -1 none yet, 0 Theme, 1 Day, 2 Week, 3 Month, 4 Year

  int initialModeSetting = INITIAL_MODE_FIRST;  // 1000-1005
  int initialAnimation = 1;
  int secondaryAnimation = 1;
  int iconAnimation = 1;
  int showMonthEvents = 0;

  // Colours as COLORREF values (0x00BBGGRR), mapped to the screen's nearest colours.
  uint32_t themeFaceColor = COLOR_LIGHT_GREY;
  uint32_t themePagesColor = COLOR_DARK_GREY;
  uint32_t bookCoverColor = COLOR_DARK_GREY;
  uint32_t bookPagesColor = COLOR_DARK_GREY;

  std::array<char, kProfilePathCapacity> profileFileName{};
};

extern ShellState shell;

inline const char* ProfileFileName() { return shell.profileFileName.data(); }
