/*
 * Keeps one answer for the whole process; 0 can mark it as empty because UTILDISPLAYCLASS returns
 * only 1, 2 or 3.
 */
#include "vexlo/display_class_cache.h"

#include "vexlo/vexlo.h"

namespace {

struct DisplayClassCache {
  int displayClass = 0;  // 0: not asked for yet
};

DisplayClassCache displayClassCache;

}  // namespace

int ProgramDisplayClass() {
  if (!displayClassCache.displayClass) displayClassCache.displayClass = UTILDISPLAYCLASS();
  return displayClassCache.displayClass;
}

void ForgetProgramDisplayClass() { displayClassCache.displayClass = 0; }
