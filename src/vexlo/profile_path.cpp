#include <shlobj.h>

#include <array>

#include "files/wide_path.h"
#include "vexlo/library_state.h"
#include "vexlo/vexlo.h"
#include "winbase/system_library.h"

namespace {

// The profile's path is found with the wide functions and kept as UTF-8, so that a
// user folder of any name can hold vexlo.ini.
constexpr wchar_t kProfileName[] = L"vexlo.ini";
using PathBuffer = std::array<wchar_t, 1024>;

// A relative VEXLO_INI is made absolute: the profile functions would otherwise look
// for a bare name in the Windows folder.
int FromEnvironment(std::wstring& path) {
  PathBuffer value{};
  const DWORD length = GetEnvironmentVariableW(L"VEXLO_INI", value.data(), value.size());
  if (length == 0 || length >= value.size()) return 0;
  PathBuffer full{};
  const DWORD fullLength = GetFullPathNameW(value.data(), full.size(), full.data(), nullptr);
  if (fullLength == 0 || fullLength >= full.size()) return 0;
  path = full.data();
  return 1;
}

int BesideProgram(std::wstring& path) {
  PathBuffer program{};
  const DWORD length = GetModuleFileNameW(nullptr, program.data(), program.size());
  if (length == 0 || length >= program.size()) return 0;
  std::wstring candidate(program.data(), length);
  const size_t slash = candidate.find_last_of(L"\\/");
  candidate.resize(slash == std::wstring::npos ? 0 : slash + 1);
  candidate += kProfileName;
  path = candidate;
  return 1;
}

// The user's application-data folder comes from shell32.dll, loaded only when it is
// asked for: a profile named by VEXLO_INI or beside the program needs none of the shell.
decltype(SHGetFolderPathW)* BindFolderPath() {
  static decltype(SHGetFolderPathW)* const call = [] {
    return BindCall<decltype(SHGetFolderPathW)>(LoadSystemLibrary(L"shell32.dll"), "SHGetFolderPathW");
  }();
  return call;
}

int InApplicationData(std::wstring& path) {
  std::array<wchar_t, MAX_PATH + 1> folder{};
  auto* folderPath = BindFolderPath();
  if (!folderPath || folderPath(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                                folder.data()) != S_OK)
    return 0;
  std::wstring candidate = folder.data();
  if (!candidate.empty() && candidate.back() != L'\\') candidate += L'\\';
  candidate += L"Vexlo";
  if (!CreateDirectoryW(candidate.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return 0;
  path = candidate + L"\\" + kProfileName;
  return 1;
}

bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int Resolve(std::wstring& path) {
  if (FromEnvironment(path)) return 1;
  std::wstring beside;
  const int haveBeside = BesideProgram(beside);
  if (haveBeside && IsFile(beside)) {
    path = beside;
    return 1;
  }
  if (InApplicationData(path)) return 1;
  // Without a user folder the file beside the program is still a full path.
  if (!haveBeside) return 0;
  path = beside;
  return 1;
}

}  // namespace

int ResolveProfilePath(std::string& path) {
  std::wstring wide;
  if (!Resolve(wide)) return 0;
  path = NarrowPath(wide.c_str());
  return path.empty() ? 0 : 1;
}
