#include "winbase/help.h"

#include <windows.h>
#include <objbase.h>
#include <shellapi.h>

#include <array>
#include <string>

#include "base/help_path.h"
#include "base/message_format.h"
#include "base/string_source.h"
#include "files/wide_path.h"
#include "resources/caldesk_ids.h"
#include "resources/vexlo_ids.h"
#include "vexlo/vexlo.h"
#include "winbase/message_box_reporter.h"
#include "winbase/system_library.h"

namespace {

int OpenWithShell(const wchar_t* pagePath);

struct HelpState {
  std::array<char, MAX_PATH + 8> helpFilePath{};
  std::wstring helpFolder;
  HelpPageOpenerFn opener = OpenWithShell;
  int helpStarted = 0;  // WinHelp was called once, so there may be a help window to close
};

HelpState help;

bool FileExists(const char* path) {
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FileExists(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The library's help file as WinHelp would find it: beside the program or on the path.
bool LibraryHelpFileExists(const char* name) {
  std::array<char, MAX_PATH> found{};
  return name && name[0] &&
         SearchPathA(nullptr, name, nullptr, static_cast<DWORD>(found.size()), found.data(),
                     nullptr) != 0;
}

// The program's module path in full, however long.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() >= 32768) return {};
    path.resize(path.size() * 2);
  }
}

// The shell's and COM's calls come from shell32.dll and ole32.dll, loaded when help
// first opens a page rather than with the program: nothing before that needs them, and
// they bring more system libraries along.
struct ShellCalls {
  decltype(ShellExecuteExW)* execute = nullptr;
  decltype(CoInitializeEx)* initialize = nullptr;
  decltype(CoUninitialize)* uninitialize = nullptr;
};

const ShellCalls& BindShellCalls() {
  static const ShellCalls calls = [] {
    ShellCalls bound;
    HMODULE shell = LoadSystemLibrary(L"shell32.dll");
    HMODULE ole = LoadSystemLibrary(L"ole32.dll");
    bound.execute = BindCall<decltype(ShellExecuteExW)>(shell, "ShellExecuteExW");
    bound.initialize = BindCall<decltype(CoInitializeEx)>(ole, "CoInitializeEx");
    bound.uninitialize = BindCall<decltype(CoUninitialize)>(ole, "CoUninitialize");
    if (!bound.initialize || !bound.uninitialize) {
      bound.initialize = nullptr;
      bound.uninitialize = nullptr;
    }
    return bound;
  }();
  return calls;
}

// The page is handed to the shell as one file name, never as a command line: the path
// is the program's own folder and a fixed page name, so nothing from outside can add
// arguments or choose another program, and spaces or letters of any script need no
// quoting. The shell opens it with the browser the user chose for .html files. A system
// that knows no program for the extension (a Wine prefix made without its HTML engine)
// still names one for web pages: the "htmlfile" class or the "http" protocol, whose
// handler under Wine is winebrowser, which passes the page on to the desktop's browser.
int ShellOpen(const wchar_t* pagePath) {
  const std::wstring folder = help.helpFolder;
  SHELLEXECUTEINFOW request{};
  request.cbSize = sizeof request;
  request.fMask = SEE_MASK_FLAG_NO_UI;
  request.hwnd = MessageOwnerWindow();
  request.lpVerb = L"open";
  request.lpFile = pagePath;
  request.lpDirectory = folder.c_str();
  request.nShow = SW_SHOWNORMAL;
  const ShellCalls& shell = BindShellCalls();
  if (!shell.execute) return 0;
  if (shell.execute(&request)) return 1;
  for (const wchar_t* handler : {L"htmlfile", L"http"}) {
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_CLASSNAME;
    request.lpClass = handler;
    if (shell.execute(&request)) return 1;
  }
  return 0;
}

int OpenWithShell(const wchar_t* pagePath) {
  // The shell may hand the page to a handler that lives in a COM object.
  const ShellCalls& com = BindShellCalls();
  const HRESULT started = com.initialize
                              ? com.initialize(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)
                              : E_FAIL;
  const int opened = ShellOpen(pagePath);
  if (SUCCEEDED(started)) com.uninitialize();
  return opened;
}

// A page of the help folder; without a folder, the page as the folder's name would give it.
std::wstring PagePath(std::string_view page) {
  const std::wstring folder = help.helpFolder.empty() ? std::wstring(L"help") : help.helpFolder;
  return folder + L"\\" + std::wstring(page.begin(), page.end());
}

void ReportHelpCannotOpen(const std::wstring& pagePath) {
  const char* format = LookupString(MSG_HELP_CANNOT_OPEN);
  const std::string name = NarrowPath(pagePath.c_str());
  std::array<char, 2048> text{};
  if (format) {
    FormatBounded(text.data(), text.size(), format, name.c_str());
  } else {
    FormatBounded(text.data(), text.size(), "%s", name.c_str());
  }
  ShowErrorBox(text.data());
}

// The context's page, or the contents page when the context's page is missing.
void OpenHelpPage(uint16_t context) {
  const std::wstring contents = PagePath(kHelpContentsPage);
  std::wstring page = PagePath(HelpPageForContext(context));
  if (help.helpFolder.empty() || !FileExists(page)) page = contents;
  if (help.helpFolder.empty() || !FileExists(page) || !help.opener(page.c_str())) {
    ReportHelpCannotOpen(page);
  }
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

}  // namespace

int BuildHelpFilePath() {
  const std::wstring module = ModulePath();
  const std::wstring folder = FolderOf(module);
  help.helpFolder = folder.empty() ? std::wstring() : folder + L"\\help";

  std::array<char, MAX_PATH + 1> narrowModule{};
  const DWORD length = GetModuleFileNameA(nullptr, narrowModule.data(), MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    help.helpFilePath[0] = '\0';
    return module.empty() ? 0 : 1;
  }
  return MakeHelpFilePath(narrowModule.data(), help.helpFilePath.data(), help.helpFilePath.size());
}

const char* HelpFilePath() { return help.helpFilePath.data(); }

const wchar_t* HelpFolderPath() { return help.helpFolder.c_str(); }

void SetHelpFolderPath(const wchar_t* folder) { help.helpFolder = folder ? folder : L""; }

void InstallHelpPageOpener(HelpPageOpenerFn opener) {
  help.opener = opener ? opener : OpenWithShell;
}

int ShowHelp(uint16_t context) {
  const HWND owner = MessageOwnerWindow();
  if (context == HELP_CONTEXT_CLOSE) {
    // Only a help window this program opened needs closing; a browser is the user's.
    if (help.helpStarted) WinHelpA(owner, UTILGETSTRING(IDS_HELP_FILE), HELP_QUIT, 0);
    return 1;
  }
  if (context == HELP_CONTEXT_INDEX || context == HELP_CONTEXT_ON_HELP) {
    const char* libraryHelp = UTILGETSTRING(IDS_HELP_FILE);
    if (LibraryHelpFileExists(libraryHelp)) {
      help.helpStarted = 1;
      WinHelpA(owner, libraryHelp, context, 0);
      return 1;
    }
  } else if (help.helpFilePath[0] && FileExists(help.helpFilePath.data())) {
    help.helpStarted = 1;
    WinHelpA(owner, help.helpFilePath.data(), HELP_CONTEXT, context);
    return 1;
  }
  OpenHelpPage(context);
  return 1;
}
