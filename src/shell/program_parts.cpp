#include "shell/program_parts.h"

#include "dialogs/event_editor.h"
#include "dialogs/small_dialogs.h"
#include "views/day_mode.h"
#include "views/theme_mode.h"
#include "views/week_mode.h"
#include "views/year_mode.h"

void RegisterProgramParts() {
  RegisterThemeModeView();
  RegisterYearModeView();
  RegisterDayModeView();
  RegisterWeekModeView();
  InstallEventEditor();
  InstallSmallDialogs();
}
