#include "shell/program_parts.h"

#include "views/day_mode.h"
#include "views/theme_mode.h"
#include "views/week_mode.h"
#include "views/year_mode.h"

void RegisterProgramParts() {
  RegisterThemeModeView();
  RegisterYearModeView();
  RegisterDayModeView();
  RegisterWeekModeView();
}
