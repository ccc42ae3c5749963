#include "winbase/directory_test.h"

#include <windows.h>

#include <array>
#include <cstring>
#include <string>

#include "files/wide_path.h"

namespace {

// Keeps the critical-error box away for its lifetime and then restores the mode the
// process had, rather than resetting it to 0.
class QuietCriticalErrors {
 public:
  explicit QuietCriticalErrors(bool active)
      : active_(active), previous_(active ? GetErrorMode() : 0) {
    if (active_) SetErrorMode(previous_ | SEM_FAILCRITICALERRORS);
  }
  ~QuietCriticalErrors() {
    if (active_) SetErrorMode(previous_);
  }
  QuietCriticalErrors(const QuietCriticalErrors&) = delete;
  QuietCriticalErrors& operator=(const QuietCriticalErrors&) = delete;

 private:
  bool active_;
  UINT previous_;
};

}  // namespace

int DirectoryExists(const char* path, int showCriticalErrors) {
  if (!path) return 0;
  QuietCriticalErrors quiet(!showCriticalErrors);

  // The path is UTF-8, as every path of the program.
  std::wstring copy = WidePath(path);
  if (copy.empty() && *path) return 0;
  if (copy.size() + 2 > MAX_PATH + 2) return 0;  // too long to be a directory path here
  for (wchar_t& c : copy)
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
  if (copy.size() == 2 && copy[1] == L':') copy += L'.';  // the drive's current directory

  // Changing to a directory on another drive would move the process there too, so the
  // process's current directory is what is remembered and restored.
  std::array<wchar_t, MAX_PATH + 1> remembered{};
  const DWORD saved = GetCurrentDirectoryW(static_cast<DWORD>(remembered.size()), remembered.data());
  if (saved == 0 || saved >= remembered.size()) return 0;

  if (!SetCurrentDirectoryW(copy.c_str())) return 0;
  SetCurrentDirectoryW(remembered.data());
  return 1;
}
