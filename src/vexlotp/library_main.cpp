// The library's start and end, and the registry of the programs that use it.
#include <array>

#include "vexlotp/vexlotp.h"

namespace {

constexpr int kClientCapacity = 10;

// One registered program: its process (0 marks a free entry) and its value.
struct ClientEntry {
  DWORD task = 0;
  WORD value = 0;
};

struct SupportLibrary {
  HINSTANCE instance = nullptr;
  std::array<ClientEntry, kClientCapacity> clients{};
};

SupportLibrary support;

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(module);
    LIBMAIN(module, 0, 0, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    WEP(0);
  }
  return TRUE;
}

VEXLOTPAPI int WINAPI WEP(int) { return 1; }

VEXLOTPAPI int WINAPI LIBMAIN(HINSTANCE instance, WORD, WORD, LPSTR) {
  support.instance = instance;
  return 1;
}

VEXLOTPAPI int WINAPI VEXLOTPINITIALIZE(WORD clientValue) {
  const DWORD task = GetCurrentProcessId();
  ClientEntry* freeEntry = nullptr;
  for (ClientEntry& e : support.clients)
    if (e.task == 0) {
      freeEntry = &e;
      break;
    }
  if (!freeEntry) return 0;
  freeEntry->task = task;
  // The value goes to the first entry of the task (an earlier one when it registers again).
  for (ClientEntry& e : support.clients)
    if (e.task == task) {
      e.value = clientValue;
      break;
    }
  return 1;
}

VEXLOTPAPI int WINAPI VEXLOTPTERMINATE(void) {
  const DWORD task = GetCurrentProcessId();
  for (ClientEntry& e : support.clients)
    if (e.task == task) {
      e = ClientEntry{};
      break;
    }
  return 1;
}

VEXLOTPAPI int WINAPI GETTPVERSION(WORD) { return 0; }
