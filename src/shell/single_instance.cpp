/*
 * A named mutex decides which copy of the program is the first, and a window message carries a
 * later copy's file to it. HandOverToRunningCopy runs at start-up and either keeps the mutex in
 * instanceMutex or finds the first copy's main window, brings it forward and sends the path. The
 * receiving side decodes that message with ReadOpenFileRequest.
 */
#include "shell/single_instance.h"

#include <cstring>

#include "shell/main_window.h"

namespace {

constexpr char kMutexName[] = "Local\\VexloDatebook.Running";
constexpr char kMainClass[] = "VexloPlanner";
HANDLE instanceMutex = nullptr;  // held from start-up to shut-down

// The first copy may be between creating its mutex and its main window.
HWND FindRunningMainWindow() {
  // Up to 50 tries 100 ms apart, so about five seconds before giving up.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (HWND window = FindWindowA(kMainClass, nullptr)) return window;
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

int HandOverToRunningCopy(const char* fileName) {
  HANDLE mutex = CreateMutexA(nullptr, TRUE, kMutexName);
  // An existing mutex still yields a valid handle, so the last error tells the two cases apart and
  // must be read before any other call.
  if (mutex && GetLastError() != ERROR_ALREADY_EXISTS) {
    instanceMutex = mutex;
    return 0;
  }
  if (mutex) CloseHandle(mutex);
  HWND first = FindRunningMainWindow();
  if (!first) return 0;  // the other copy is gone or stuck; run on our own
  if (IsIconic(first)) {
    ShowWindow(first, SW_RESTORE);
  } else {
    SetWindowPos(first, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  SetForegroundWindow(GetLastActivePopup(first));
  // A main window disabled by a modal dialog is brought forward but gets no file.
  if (IsWindowEnabled(first)) {
    const char* path = fileName ? fileName : "";
    COPYDATASTRUCT data{COPYDATA_OPENFILE, static_cast<DWORD>(std::strlen(path) + 1),
                        const_cast<char*>(path)};
    DWORD_PTR result = 0;
    SendMessageTimeoutA(first, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data),
                        SMTO_NORMAL, 60000, &result);
  }
  return 1;
}

void ReleaseRunningCopyLock() {
  if (!instanceMutex) return;
  ReleaseMutex(instanceMutex);
  CloseHandle(instanceMutex);
  instanceMutex = nullptr;
}

int ReadOpenFileRequest(const COPYDATASTRUCT* data, char* path, size_t capacity) {
  if (!data || data->dwData != COPYDATA_OPENFILE || capacity == 0) return 0;
  const char* bytes = static_cast<const char*>(data->lpData);
  // The length is bounded by cbData, as the sender's bytes may lack a terminator.
  size_t length = bytes ? strnlen(bytes, data->cbData) : 0;
  if (length > capacity - 1) length = capacity - 1;
  if (length) std::memcpy(path, bytes, length);
  path[length] = '\0';
  return 1;
}
