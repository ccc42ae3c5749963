// The start-up sequence of the program and its message loop.
#include <array>
#include <cstring>

#include "calendar/intl_settings.h"
#include "calendar/day_number.h"
#include "events/event_store.h"
#include "files/document.h"
#include "files/file_io.h"
#include "resources/caldesk_ids.h"
#include "book/book.h"
#include "shell/command_line.h"
#include "winbase/help.h"
#include "shell/main_window.h"
#include "alarms/alarm_scheduler_win.h"
#include "animation/startup_animation.h"
#include "controls/control_classes.h"
#include "base/pending_message.h"
#include "shell/program_parts.h"
#include "shell/settings.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "shell/single_instance.h"
#include "shell/document_prompts.h"
#include "winbase/message_box_reporter.h"
#include "base/string_source.h"
#include "vexlo/utility_lookup.h"
#include "themes/pack_manager.h"
#include "vexlo/vexlo.h"
#include "themes/pack_support.h"
#include "winbase/shared_cursor.h"

namespace {

constexpr int kMinimumScreenHeight = 340;
constexpr DWORD kMainWindowStyle =
    WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

int FailWith(uint16_t id) {
  SetPendingMessage(id);
  ReportPendingMessage();
  return 0;
}

// The command-line file (UTF-8) as a full path. A name that does not fit is handed on
// as long as the buffer, so that the open refuses it as too long instead of opening a
// shorter name.
void CommandLineFile(const char* commandLine, char* file, size_t capacity) {
  std::array<char, kFilePathCapacity + 1> name{};
  if (!CommandLineFileName(commandLine, name.data(), name.size())) {
    file[0] = '\0';
    return;
  }
  if (!FileFullPath(name.data(), file, capacity)) lstrcpynA(file, name.data(), static_cast<int>(capacity));
}

int CreateMainWindow(HINSTANCE instance) {
  char caption[32];
  char className[32];
  if (!LoadStringA(instance, IDS_PROGRAM_NAME, caption, sizeof caption) ||
      !LoadStringA(instance, IDS_MAIN_CLASS, className, sizeof className)) {
    return 0;
  }
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = CS_BYTEALIGNCLIENT | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = MAINWNDPROC;
  windowClass.cbWndExtra = 8;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PROGRAM));
  // The caption's small icon is the resource's own small image. Left out, the system
  // would copy it from the resource at registration, which under Wine takes twice as long.
  windowClass.hIconSm = static_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(IDI_PROGRAM), IMAGE_ICON,
                                                      GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  windowClass.hCursor = SharedArrowCursor();
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  windowClass.lpszMenuName = MAKEINTRESOURCEA(IDM_MAIN);
  windowClass.lpszClassName = className;
  if (!RegisterClassExA(&windowClass)) return 0;
  shellWindows.mainWindow =
      CreateWindowA(className, caption, kMainWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  return shellWindows.mainWindow != nullptr;
}

int CreateMemoryDC() {
  HDC screen = GetDC(shellWindows.mainWindow);
  if (!screen) return 0;
  shellWindows.memoryDC = CreateCompatibleDC(screen);
  ReleaseDC(shellWindows.mainWindow, screen);
  return shellWindows.memoryDC != nullptr;
}

// The command-line file, else the profile's "Event File", else "main.ce" quietly; an
// untitled document when none of them opens.
void OpenFirstDocument(const char* commandLineFile) {
  const char* chosen = commandLineFile[0] ? commandLineFile : StartupEventFile();
  int opened;
  if (chosen && chosen[0]) {
    SetRequestedFileName(chosen);
    opened = OpenDocument(OD_NAMED | OD_SHOWERRORS);
  } else {
    const char* defaultFile = LookupString(IDS_DEFAULT_FILE);
    SetRequestedFileName(defaultFile ? defaultFile : "main.ce");
    opened = OpenDocument(OD_NAMED | OD_QUIET);
  }
  if (!opened) NewDocument();
}

// Steps after the single-copy check; the first failing one ends it with its message.
int RunStartupSequence(HINSTANCE instance, const char* file, int showCommand) {
  shellWindows.instance = instance;
  EnableMessageReports(1);
  ClearPendingMessage();
  if (!UTILINITIALIZE(instance)) return FailWith(MSG_INSUFFICIENT_MEMORY);
  InstallUtilityStringLookup();
  InstallMessageBoxReporter();
  if (GetSystemMetrics(SM_CYSCREEN) < kMinimumScreenHeight) return FailWith(IDS_LOW_RESOLUTION);
  if (!CreateMainWindow(instance)) return FailWith(MSG_INSUFFICIENT_MEMORY);
  SetMessageOwnerWindow(shellWindows.mainWindow);
  InstallDocumentPrompts();
  if (!RegisterControlClasses(instance)) return FailWith(MSG_INSUFFICIENT_MEMORY);
  if (!CreateMemoryDC()) return FailWith(MSG_INSUFFICIENT_MEMORY);
  shell.currentDay = TodayDayNumber();
  BuildHelpFilePath();
  // The printer tests wait for the menu's first opening (see the main window's
  // WM_INITMENU): they load the spooler library, which under Wine brings five more
  // libraries and asks CUPS for its queues, and only the menu reads their result.
  shellWindows.printersTested = 0;
  LoadSettings();
  shellWindows.accelerators = LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDA_MAIN));
  shellWindows.menu = GetMenu(shellWindows.mainWindow);
  if (!CreateShellFonts()) return FailWith(MSG_INSUFFICIENT_MEMORY);
  shellWindows.arrowCursor = SharedArrowCursor();
  shellWindows.hourglassCursor = LoadCursorA(nullptr, IDC_WAIT);
  LoadIntlSettings();
  if (!InitEventStore()) return 0;
  if (!VEXLOTPINITIALIZE(static_cast<WORD>(reinterpret_cast<UINT_PTR>(instance)))) {
    return FailWith(MSG_INSUFFICIENT_MEMORY);
  }
  shellWindows.packLibraryStarted = 1;
  RegisterProgramParts();
  // Without its menu the program still runs, only without packs.
  LoadThemePacks(shellWindows.mainWindow);
  if (!BuildBook()) return 0;
  OpenFirstDocument(file);
  SetWindowPos(shellWindows.mainWindow, nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOMOVE);
  UTILPLACEWINDOW(shellWindows.mainWindow, 50, 50, nullptr, 50, 45, 0);
  StartAnimation(-1);
  ShowWindow(shellWindows.mainWindow, showCommand);
  UpdateWindow(shellWindows.mainWindow);
  StartAlarmScheduler(shellWindows.mainWindow);
  shellWindows.shellStarted = 1;
  ReportPendingMessage();
  return 1;
}

}  // namespace

int StartProgram(HINSTANCE instance, const char* commandLine, int showCommand) {
  char file[kFilePathCapacity + 1];
  CommandLineFile(commandLine, file, sizeof file);
  if (HandOverToRunningCopy(file)) return 0;
  if (RunStartupSequence(instance, file, showCommand)) return 1;
  // Tear down whatever was built; the profile is left as it was.
  RunCloseProcedure(CLOSE_FAILED_START, 0);
  ReleaseRunningCopyLock();
  return 0;
}

int RunMessageLoop() {
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    NoteInputMessage(message);
    if (shellWindows.mainWindow && shellWindows.accelerators &&
        TranslateAcceleratorA(shellWindows.mainWindow, shellWindows.accelerators, &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return static_cast<int>(message.wParam);
}
