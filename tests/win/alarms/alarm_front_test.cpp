// The Alarm dialog while another program's window is active: it comes to the front, or,
// when the system refuses it the foreground, the program's taskbar button flashes until
// the dialog is seen and stops flashing when it closes.
#include <atomic>
#include <thread>
#include <vector>

#include "alarms/alarm_fixture.h"
#include "alarms/alarm_front.h"

namespace {

struct FlashCall {
  HWND window;
  DWORD flags;
  UINT count;
};
std::vector<FlashCall> flashes;

BOOL WINAPI RecordFlash(PFLASHWINFO info) {
  flashes.push_back({info->hwnd, info->dwFlags, info->uCount});
  return FlashWindowEx(info);
}
// The system's answer to a program in the background: no, the other program keeps it.
HWND keptForeground = nullptr;
BOOL WINAPI RefuseForeground(HWND) { return FALSE; }
HWND WINAPI KeptForeground() { return keptForeground; }

// A top-level window of another thread with its own message loop, active when made.
class OtherProgram {
 public:
  OtherProgram() {
    thread_ = std::thread([this] {
      WNDCLASSA windowClass{};
      windowClass.lpfnWndProc = DefWindowProcA;
      windowClass.hInstance = GetModuleHandleA(nullptr);
      windowClass.lpszClassName = "AlarmTestOtherProgram";
      RegisterClassA(&windowClass);
      HWND window = CreateWindowA("AlarmTestOtherProgram", "Another program",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
      SetForegroundWindow(window);
      window_ = window;
      MSG message;
      while (!quit_) {
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
        Sleep(5);
      }
      DestroyWindow(window);
    });
    while (!window_) Sleep(5);
    const DWORD giveUp = GetTickCount() + 2000;
    while (GetForegroundWindow() != window_ && GetTickCount() < giveUp) Sleep(10);
  }
  ~OtherProgram() {
    quit_ = true;
    thread_.join();
  }
  HWND window() const { return window_; }

 private:
  std::atomic<HWND> window_{nullptr};
  std::atomic<bool> quit_{false};
  std::thread thread_;
};

class AlarmFront : public AlarmDialogTest {
 protected:
  void SetUp() override {
    AlarmDialogTest::SetUp();
    flashes.clear();
  }
  void TearDown() override {
    SetAlarmFrontCalls(nullptr);
    AlarmDialogTest::TearDown();
  }
};

TEST_F(AlarmFront, ComesToTheFrontOverAnotherProgram) {
  OtherProgram other;
  ASSERT_EQ(other.window(), GetForegroundWindow());
  AlarmFrontCalls calls;
  calls.flash = RecordFlash;
  SetAlarmFrontCalls(&calls);
  Pend(10, 0, "Standup", 1, 0);
  Watch({CloseBy::Ok});
  EXPECT_EQ(IDOK, Run(0));
  ASSERT_EQ(1u, Snapshots().size());
  EXPECT_TRUE(Snapshots()[0].visible);
  // The system may grant the foreground or refuse it; either way the user is told.
  if (Snapshots()[0].foreground) {
    EXPECT_TRUE(flashes.empty());
  } else {
    ASSERT_FALSE(flashes.empty());
    EXPECT_EQ(mainWindow, flashes[0].window);
    EXPECT_EQ(static_cast<DWORD>(FLASHW_ALL | FLASHW_TIMERNOFG), flashes[0].flags);
  }
}

TEST_F(AlarmFront, WhenTheForegroundIsRefusedTheTaskbarButtonFlashesUntilSeen) {
  OtherProgram other;
  keptForeground = other.window();
  AlarmFrontCalls calls;
  calls.setForeground = RefuseForeground;
  calls.getForeground = KeptForeground;
  calls.flash = RecordFlash;
  SetAlarmFrontCalls(&calls);
  Pend(10, 0, "Standup", 1, 0);
  Watch({CloseBy::Ok});
  EXPECT_EQ(IDOK, Run(0));
  ASSERT_EQ(1u, Snapshots().size());
  EXPECT_TRUE(Snapshots()[0].visible);

  // The main window owns the taskbar button: it flashes with no count, until it comes
  // to the foreground, and stops once the dialog is dealt with.
  ASSERT_EQ(2u, flashes.size());
  EXPECT_EQ(mainWindow, flashes[0].window);
  EXPECT_EQ(static_cast<DWORD>(FLASHW_ALL | FLASHW_TIMERNOFG), flashes[0].flags);
  EXPECT_EQ(0u, flashes[0].count);
  EXPECT_EQ(mainWindow, flashes[1].window);
  EXPECT_EQ(static_cast<DWORD>(FLASHW_STOP), flashes[1].flags);

  // The next alarm asks again and is refused again: one flash each, stopped each time.
  flashes.clear();
  Watch({CloseBy::Escape});
  EXPECT_EQ(IDCANCEL, Run(0));
  ASSERT_EQ(2u, flashes.size());
  EXPECT_EQ(static_cast<DWORD>(FLASHW_STOP), flashes[1].flags);
}

TEST_F(AlarmFront, AGrantedForegroundFlashesNothing) {
  AlarmFrontCalls calls;
  calls.flash = RecordFlash;
  SetAlarmFrontCalls(&calls);
  Pend(10, 0, "Standup", 1, 0);
  Watch({CloseBy::SystemClose});
  EXPECT_EQ(IDCANCEL, Run(0));
  ASSERT_EQ(1u, Snapshots().size());
  EXPECT_TRUE(Snapshots()[0].foreground);
  EXPECT_TRUE(flashes.empty());
}

TEST_F(AlarmFront, PushedBehindLaterItFlashesUntilTheUserComesBack) {
  OtherProgram other;
  static HWND otherWindow;
  static size_t flashesWhilePushedBack;
  otherWindow = other.window();
  flashesWhilePushedBack = 0;
  AlarmFrontCalls calls;
  calls.flash = RecordFlash;
  SetAlarmFrontCalls(&calls);
  Pend(10, 0, "Standup", 1, 0);
  // While the dialog is up, the other program takes the foreground, and later the user
  // comes back to the alarm.
  const UINT_PTR pushBack = SetTimer(nullptr, 0, 300, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    SetForegroundWindow(otherWindow);
  });
  const UINT_PTR comeBack = SetTimer(nullptr, 0, 600, [](HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    flashesWhilePushedBack = flashes.size();
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
          char className[16] = {};
          GetClassNameA(window, className, sizeof className);
          if (lstrcmpA(className, "#32770") == 0 && IsWindowVisible(window))
            SetForegroundWindow(window);
          return TRUE;
        },
        0);
  });
  Watch({CloseBy::Ok}, 900);
  EXPECT_EQ(IDOK, Run(0));
  KillTimer(nullptr, pushBack);
  KillTimer(nullptr, comeBack);
  ASSERT_EQ(1u, Snapshots().size());
  ASSERT_GE(flashesWhilePushedBack, 1u) << "pushed behind, the alarm did not flash";
  EXPECT_EQ(mainWindow, flashes[flashesWhilePushedBack - 1].window);
  EXPECT_EQ(static_cast<DWORD>(FLASHW_ALL | FLASHW_TIMERNOFG),
            flashes[flashesWhilePushedBack - 1].flags);
  ASSERT_EQ(flashesWhilePushedBack + 1, flashes.size());
  EXPECT_EQ(static_cast<DWORD>(FLASHW_STOP), flashes.back().flags) << "the flash outlived the visit";
}

}  // namespace
