#pragma once
// What the printing tests share: WIN.INI's printer entries put back after each test, a
// profile of the test's own, the messages the program shows, and the PDF printer of the
// private CUPS that the test runner starts (VEXLO_PDF_OUT names the folder its PDFs
// land in).
#include <gtest/gtest.h>
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "base/pending_message.h"
#include "base/shell_state.h"
#include "support/temp_folder.h"

inline std::string ReadWinIni(const char* section, const char* key) {
  char text[512] = {};
  GetProfileStringA(section, key, "\x01", text, sizeof text);
  return text;
}

// Puts back "device" of section "windows" and every key of "devices" that a test set.
// The spooler library is loaded first: under Wine it writes the print queues and the
// default printer into WIN.INI when it loads, which would undo what a test set if the
// program loaded it afterwards.
class WinIniGuard {
 public:
  WinIniGuard() {
    LoadLibraryW(L"winspool.drv");
    device_ = ReadWinIni("windows", "device");
  }
  ~WinIniGuard() {
    WriteProfileStringA("windows", "device", device_ == "\x01" ? nullptr : device_.c_str());
    for (const auto& [key, value] : devices_)
      WriteProfileStringA("devices", key.c_str(), value == "\x01" ? nullptr : value.c_str());
    SendMessageTimeoutA(HWND_BROADCAST, WM_WININICHANGE, 0, reinterpret_cast<LPARAM>("windows"), SMTO_ABORTIFHUNG,
                        2000, nullptr);
  }
  WinIniGuard(const WinIniGuard&) = delete;
  WinIniGuard& operator=(const WinIniGuard&) = delete;

  void SetDevice(const char* entry) { WriteProfileStringA("windows", "device", entry); }
  // value nullptr removes the printer.
  void SetPrinter(const char* name, const char* value) {
    if (!devices_.count(name)) devices_[name] = ReadWinIni("devices", name);
    WriteProfileStringA("devices", name, value);
  }

 private:
  std::string device_;
  std::map<std::string, std::string> devices_;
};

// The program's profile is a fresh file of the test's own.
class ProfileGuard {
 public:
  ProfileGuard() {
    saved_ = shell.profileFileName;
    const std::string path = folder_.File("vexlo.ini");
    snprintf(shell.profileFileName.data(), shell.profileFileName.size(), "%s", path.c_str());
  }
  ~ProfileGuard() { shell.profileFileName = saved_; }
  ProfileGuard(const ProfileGuard&) = delete;
  ProfileGuard& operator=(const ProfileGuard&) = delete;

  std::string Read(const char* section, const char* key) const {
    char text[256] = {};
    GetPrivateProfileStringA(section, key, "\x01", text, sizeof text, shell.profileFileName.data());
    return text;
  }
  void Write(const char* section, const char* key, const char* value) const {
    WritePrivateProfileStringA(section, key, value, shell.profileFileName.data());
  }
  const TempFolder& Folder() const { return folder_; }

 private:
  TempFolder folder_;
  decltype(ShellState::profileFileName) saved_{};
};

// Every message the program reports while it lives, instead of a message box.
class ShownMessages {
 public:
  ShownMessages() {
    texts().clear();
    previous_ = EnableMessageReports(1);
    InstallMessageReporter([](const char* text) {
      texts().push_back(text);
      return 1;
    });
  }
  ~ShownMessages() {
    InstallMessageReporter(nullptr);
    EnableMessageReports(previous_);
    ClearPendingMessage();
  }
  ShownMessages(const ShownMessages&) = delete;
  ShownMessages& operator=(const ShownMessages&) = delete;
  static std::vector<std::string>& texts() {
    static std::vector<std::string> shown;
    return shown;
  }

 private:
  int previous_ = 0;
};

// The Windows folder of the PDF printer's output, or empty when the runner started no
// queue.
inline std::string PdfFolder() {
  char unixPath[MAX_PATH] = {};
  if (!GetEnvironmentVariableA("VEXLO_PDF_OUT", unixPath, MAX_PATH)) return {};
  std::string path = std::string("Z:") + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

inline std::vector<std::string> PdfFiles(const std::string& folder) {
  std::vector<std::string> files;
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((folder + "\\*.pdf").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return files;
  do files.push_back(folder + "\\" + entry.cFileName);
  while (FindNextFileA(find, &entry));
  FindClose(find);
  return files;
}

// The PDF printer as the runner sets it up.
constexpr const char* kPdfDevice = "PDF,wineps.drv,CUPS:PDF";
