#include "vexlo/library_state.h"
#include "vexlo/vexlo.h"

LibraryState library;

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    library.module = module;
    DisableThreadLibraryCalls(module);
  }
  return TRUE;
}

VEXLOAPI BOOL WINAPI UTILINITIALIZE(HINSTANCE program) {
  if (!program) return FALSE;
  // A second registration starts afresh so that no text of the first instance lingers.
  ClearStringCache();
  library.program = program;
  return TRUE;
}

VEXLOAPI void WINAPI UTILTERMINATE(void) {
  ClearStringCache();
  library.program = nullptr;
}
