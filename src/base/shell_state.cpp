#include "base/shell_state.h"

#include "base/profile_values.h"

int32_t currentDay = 0;
int currentMode = -1;

int initialModeSetting = INITIAL_MODE_FIRST;
int initialAnimation = 1;
int secondaryAnimation = 1;
int iconAnimation = 1;
int showMonthEvents = 0;

uint32_t themeFaceColor = COLOR_LIGHT_GREY;
uint32_t themePagesColor = COLOR_DARK_GREY;
uint32_t bookCoverColor = COLOR_DARK_GREY;
uint32_t bookPagesColor = COLOR_DARK_GREY;

std::array<char, kProfilePathCapacity> profileFileName{};
