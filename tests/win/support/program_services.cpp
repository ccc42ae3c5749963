/*
 * Fills in the shared fonts, memory display context and event store where they are missing, and
 * notes in a flag what it made. A flag is set only after its step succeeded, so Release also fits
 * after an Acquire that returned 0.
 */
#include "support/program_services.h"

#include <windows.h>

#include "events/event_store.h"
#include "winbase/shell_fonts.h"
#include "winbase/shell_windows.h"

int ProgramServices::Acquire() {
  if (!shellFonts.smallFont) {
    if (!CreateShellFonts()) return 0;
    madeFonts_ = true;
  }
  if (!shellWindows.memoryDC) {
    HDC screen = GetDC(nullptr);
    shellWindows.memoryDC = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!shellWindows.memoryDC) return 0;
    madeMemoryDC_ = true;
  }
  if (!store.DayEventList) {
    if (!InitEventStore()) return 0;
    madeStore_ = true;
  }
  return 1;
}

void ProgramServices::Release() {
  if (madeStore_) FreeEventStore();
  if (madeMemoryDC_) {
    DeleteDC(shellWindows.memoryDC);
    // Cleared so that a later Acquire makes a new one.
    shellWindows.memoryDC = nullptr;
  }
  if (madeFonts_) DeleteShellFonts();
  madeStore_ = madeMemoryDC_ = madeFonts_ = false;
}
