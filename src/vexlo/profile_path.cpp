#include <shlobj.h>

#include <array>

#include "vexlo/library_state.h"
#include "vexlo/vexlo.h"

namespace {

constexpr char kProfileName[] = "vexlo.ini";
using PathBuffer = std::array<char, MAX_PATH * 2>;

// A relative VEXLO_INI is made absolute: the profile functions would otherwise look
// for a bare name in the Windows folder.
int FromEnvironment(std::string& path) {
  PathBuffer value{};
  const DWORD length = GetEnvironmentVariableA("VEXLO_INI", value.data(), value.size());
  if (length == 0 || length >= value.size()) return 0;
  PathBuffer full{};
  const DWORD fullLength = GetFullPathNameA(value.data(), full.size(), full.data(), nullptr);
  if (fullLength == 0 || fullLength >= full.size()) return 0;
  path = full.data();
  return 1;
}

int BesideProgram(std::string& path) {
  PathBuffer program{};
  const DWORD length = GetModuleFileNameA(nullptr, program.data(), program.size());
  if (length == 0 || length >= program.size()) return 0;
  std::string candidate(program.data(), length);
  const size_t slash = candidate.find_last_of("\\/");
  candidate.resize(slash == std::string::npos ? 0 : slash + 1);
  candidate += kProfileName;
  path = candidate;
  return 1;
}

int InApplicationData(std::string& path) {
  PathBuffer folder{};
  if (SHGetFolderPathA(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT,
                       folder.data()) != S_OK)
    return 0;
  std::string candidate = folder.data();
  if (!candidate.empty() && candidate.back() != '\\') candidate += '\\';
  candidate += "Vexlo";
  if (!CreateDirectoryA(candidate.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS)
    return 0;
  path = candidate + "\\" + kProfileName;
  return 1;
}

}  // namespace

int ResolveProfilePath(std::string& path) {
  if (FromEnvironment(path)) return 1;
  std::string beside;
  const int haveBeside = BesideProgram(beside);
  if (haveBeside && UTILFILEEXISTS(beside.c_str())) {
    path = beside;
    return 1;
  }
  if (InApplicationData(path)) return 1;
  // Without a user folder the file beside the program is still a full path.
  if (!haveBeside) return 0;
  path = beside;
  return 1;
}
