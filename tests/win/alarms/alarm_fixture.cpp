/*
 * Runs real Alarm dialogs in the test's thread and stands in for their user. Pend puts one event
 * into the pending table, Watch starts a timer, and Run blocks in the modal dialog, whose message
 * loop delivers the ticks. On its first sight of a dialog a tick takes a snapshot, and once the
 * holding time is over a later one closes it with the next action. Ticks, the sound listener and
 * the accessors share one global watcher, which SetUp and Watch replace, so Watch has to come
 * before Run and results have to be read before the next Watch.
 */
#include "alarms/alarm_fixture.h"

#include <algorithm>
#include <cstring>

#include "alarms/alarm_dialog.h"
#include "alarms/alarm_scheduler.h"
#include "controls/control_classes.h"
#include "events/event_store.h"
#include "resources/caldesk_ids.h"
#include "base/pending_message.h"
#include "support/program_services.h"
#include "winbase/shell_fonts.h"
#include "winbase/shell_windows.h"

namespace {

constexpr char kMainClass[] = "AlarmTestMain";
constexpr int kWatchPeriod = 50;
constexpr int kGiveUpMs = 8000;  // a dialog left open this long is closed whatever the test

// Acquired once for a whole suite and released when it ends.
ProgramServices services;

// Global because neither the timer callback nor the sound listener is handed a pointer to the
// test.
struct Watcher {
  UINT_PTR timer = 0;
  std::vector<CloseBy> actions;
  int holdMs = 150;
  std::vector<AlarmSnapshot> snapshots;
  std::vector<HWND> closed;  // closed by the watcher, perhaps still ending
  // The dialog now being held open; null between two dialogs.
  HWND current = nullptr;
  DWORD openedAt = 0;
  int mostOpen = 0;
  std::vector<HeardSound> heard;
};
Watcher watcher;

// Looks only at this thread's windows, so a dialog of another program with the same caption is not
// taken for ours. Hidden dialogs don't count as open.
std::vector<HWND> OpenAlarmDialogs() {
  std::vector<HWND> found;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM data) -> BOOL {
        char className[32] = {};
        char caption[32] = {};
        GetClassNameA(window, className, sizeof className);
        GetWindowTextA(window, caption, sizeof caption);
        if (std::strcmp(className, "#32770") == 0 && std::strcmp(caption, "Alarm") == 0 &&
            IsWindowVisible(window))
          reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
        // TRUE carries the enumeration on, so that several dialogs open at once are all found.
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// In the dialog's client coordinates; a control that doesn't exist gives an empty rectangle at 0,
// 0.
RECT ChildRect(HWND dialog, int id) {
  RECT r{};
  if (HWND child = GetDlgItem(dialog, id)) {
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  }
  return r;
}

// Takes dialog units, which MapDialogRect turns into pixels according to this dialog's font. With
// x 36 and width 126 the right edge is 162 units before the conversion.
RECT Template(HWND dialog, int x, int y, int width, int height) {
  RECT r{x, y, x + width, y + height};
  MapDialogRect(dialog, &r);
  return r;
}

std::string TextOf(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

AlarmSnapshot Snap(HWND dialog) {
  AlarmSnapshot s;
  char caption[64] = {};
  GetWindowTextA(dialog, caption, sizeof caption);
  s.caption = caption;
  s.title = TextOf(dialog, IDC_ALARM_TITLE);
  s.notes = TextOf(dialog, IDC_ALARM_NOTES);
  s.hasIcon = GetDlgItem(dialog, IDC_ALARM_ICON) != nullptr;
  GetClientRect(dialog, &s.client);
  GetWindowRect(dialog, &s.window);
  s.titleRect = ChildRect(dialog, IDC_ALARM_TITLE);
  s.notesRect = ChildRect(dialog, IDC_ALARM_NOTES);
  s.iconRect = ChildRect(dialog, IDC_ALARM_ICON);
  s.okRect = ChildRect(dialog, IDOK);
  // These figures stand for the places in the dialog's template, so a change to the template has
  // to be repeated here.
  s.titleTemplate = Template(dialog, 36, 6, 126, 10);
  s.notesTemplate = Template(dialog, 36, 20, 131, 10);
  s.iconTemplate = Template(dialog, 8, 17, 20, 20);
  s.okTemplate = Template(dialog, 63, 42, 50, 14);
  s.titleFont = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, IDC_ALARM_TITLE, WM_GETFONT, 0, 0));
  s.notesFont = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, IDC_ALARM_NOTES, WM_GETFONT, 0, 0));
  // Windows has no call that asks for a timer, but KillTimer succeeds only if there was one. It is
  // set again at once with the same ID and period, so the icon goes on moving.
  s.iconTimer = KillTimer(dialog, ALARM_ICON_TIMER_ID) != 0;
  if (s.iconTimer) SetTimer(dialog, ALARM_ICON_TIMER_ID, ALARM_ICON_TIMER_PERIOD, nullptr);
  s.visible = IsWindowVisible(dialog) != FALSE;
  s.foreground = GetForegroundWindow() == dialog;
  s.soundsBefore = watcher.heard.size();
  return s;
}

void Close(HWND dialog, CloseBy how) {
  HWND ok = GetDlgItem(dialog, IDOK);
  switch (how) {
    case CloseBy::Ok: SendMessageA(ok, BM_CLICK, 0, 0); break;
    // Posted, not sent: the key has to pass through the dialog's message loop, which turns Escape
    // into IDCANCEL. Sent straight to the button it would skip that step.
    case CloseBy::Escape: PostMessageA(ok, WM_KEYDOWN, VK_ESCAPE, 0); break;
    case CloseBy::SystemClose: PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); break;
  }
}

// Each dialog takes at least two ticks: one to record it, a later one to close it. Held for 150 ms
// and seen at 0, it is left alone at 50 and 100 and closed at about 150.
void CALLBACK WatchTick(HWND, UINT, UINT_PTR, DWORD) {
  const std::vector<HWND> open = OpenAlarmDialogs();
  watcher.mostOpen = std::max(watcher.mostOpen, static_cast<int>(open.size()));
  HWND dialog = nullptr;
  // A dialog already told to close may still be visible for a while; skipping it keeps it from
  // being recorded and closed twice.
  for (HWND window : open)
    if (std::find(watcher.closed.begin(), watcher.closed.end(), window) == watcher.closed.end()) {
      dialog = window;
      break;
    }
  if (!dialog) return;
  const DWORD now = GetTickCount();
  if (dialog != watcher.current) {
    watcher.current = dialog;
    watcher.openedAt = now;
    watcher.snapshots.push_back(Snap(dialog));
    return;
  }
  const int held = static_cast<int>(now - watcher.openedAt);
  // The upper limit overrides a longer holding time: with holdMs at 10000 the dialog closes after
  // 8000.
  if (held < watcher.holdMs && held < kGiveUpMs) return;
  // The newest snapshot belongs to this dialog, so its index picks the action: after Watch({Ok,
  // Escape}) the second dialog gets Escape and a third gets Ok.
  const size_t n = watcher.snapshots.size() - 1;
  Close(dialog, n < watcher.actions.size() ? watcher.actions[n] : CloseBy::Ok);
  watcher.closed.push_back(dialog);
  watcher.current = nullptr;
}

// Notes whether an Alarm dialog was already visible at the moment the melody was asked for, then
// reports success without making a sound.
int HearSound(int sound) {
  watcher.heard.push_back({sound, !OpenAlarmDialogs().empty()});
  return 1;
}
// With nothing ever reported as playing, the program never sees an earlier melody still under way.
int HeardPlaying() { return 0; }
void StopHearing() {}
constexpr AlarmSoundPlayer kListener = {HearSound, HeardPlaying, StopHearing};

}  // namespace

HWND AlarmDialogTest::mainWindow = nullptr;

void AlarmDialogTest::SetUpTestSuite() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_EQ(1, RegisterControlClasses(instance));
  WNDCLASSA mainClass{};
  mainClass.lpfnWndProc = DefWindowProcA;
  mainClass.hInstance = instance;
  mainClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  mainClass.lpszClassName = kMainClass;
  // The result is not checked: every suite built on this fixture comes through here and the class
  // is never unregistered, so later calls fail and the first registration stays in use.
  RegisterClassA(&mainClass);
  ASSERT_EQ(1, services.Acquire());
  mainWindow = CreateWindowA(kMainClass, "alarm main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 120,
                             nullptr, nullptr, instance, nullptr);
  ASSERT_NE(nullptr, mainWindow);
  SetAlarmSoundPlayer(&kListener);
  PumpFor(50);
}

void AlarmDialogTest::TearDownTestSuite() {
  SetAlarmSoundPlayer(nullptr);
  // The setup may have stopped before the window was made.
  if (mainWindow) DestroyWindow(mainWindow);
  mainWindow = nullptr;
  // Lets messages left over from the window's end be handled while the services are still there.
  PumpFor(20);
  ClearPendingAlarms();
  services.Release();
  UnregisterControlClasses(GetModuleHandleA(nullptr));
}

void AlarmDialogTest::SetUp() {
  // If the suite's setup failed, each test stops here instead of opening dialogs without an owner.
  ASSERT_NE(nullptr, mainWindow);
  ClearEventStore();
  ClearPendingAlarms();
  ClearPendingMessage();
  watcher = Watcher{};
}

void AlarmDialogTest::TearDown() {
  // Goes first, so that no tick meets tables that are being cleared.
  StopWatching();
  ClearPendingAlarms();
  ClearEventStore();
  ClearPendingMessage();
}

void AlarmDialogTest::Watch(std::vector<CloseBy> actions, int holdMs) {
  // Has to come before the watcher is replaced: the new one has no timer ID, and the old timer
  // could no longer be stopped.
  StopWatching();
  watcher = Watcher{};
  watcher.actions = std::move(actions);
  watcher.holdMs = holdMs;
  watcher.timer = SetTimer(nullptr, 0, kWatchPeriod, WatchTick);
  ASSERT_NE(0u, watcher.timer);
}

void AlarmDialogTest::StopWatching() {
  if (watcher.timer) KillTimer(nullptr, watcher.timer);
  watcher.timer = 0;
}

// Refers to the live list, which the next Watch empties.
const std::vector<AlarmSnapshot>& AlarmDialogTest::Snapshots() { return watcher.snapshots; }
int AlarmDialogTest::MostOpenAtOnce() { return watcher.mostOpen; }
const std::vector<HeardSound>& AlarmDialogTest::Heard() { return watcher.heard; }

void AlarmDialogTest::PumpFor(int ms) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(ms);
  // The signed difference stays right when the tick count wraps: with end at 5 and the clock at
  // 4294967290, 11 ms remain.
  while (static_cast<int>(end - GetTickCount()) > 0) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  }
}

bool AlarmDialogTest::PumpUntil(bool (*done)(), int timeoutMs) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(timeoutMs);
  // Asked before the time is checked, so a condition that already holds succeeds even with a
  // timeout of 0.
  while (!done()) {
    if (static_cast<int>(end - GetTickCount()) <= 0) return false;
    PumpFor(10);
  }
  return true;
}

void AlarmDialogTest::Pend(int hour, int minute, const std::string& text, int icon, int sound) {
  DayList* list = DayListCreate(5);
  ASSERT_NE(nullptr, list);
  // Event is used for the head only. It writes its text behind the recurring head, while a
  // one-time record has its text behind its own head, so the text is placed separately below.
  const auto record = Event(hour, minute, "", icon, sound);
  std::array<uint8_t, kRecordBufferSize> oneTime{};
  std::memcpy(oneTime.data(), record.data(), kOneTimeHeadSize);
  // The text has to fit behind the head with a byte to spare: the zeroed buffer supplies its end.
  std::memcpy(oneTime.data() + kOneTimeHeadSize, text.data(), text.size());
  ASSERT_GE(DayListPut(list, oneTime.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_ONE_TIME), 0);
  EXPECT_EQ(1, FillPendingAlarms(list, 0, 0));
  // The list only serves to fill the pending table and is gone before a dialog runs.
  DayListFreeRecords(list);
  DayListFree(list);
}

INT_PTR AlarmDialogTest::Run(int index) {
  // Can live on the stack, since DialogBoxParamA returns only when the dialog has ended.
  AlarmDialogRequest request;
  request.index = index;
  return DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ALARM), mainWindow,
                         ALARMDLGPROC, reinterpret_cast<LPARAM>(&request));
}

void AlarmDialogTest::PlayRealSounds(bool on) { SetAlarmSoundPlayer(on ? nullptr : &kListener); }

std::array<uint8_t, kRecordBufferSize> AlarmDialogTest::Event(int hour, int minute,
                                                              const char* text, int icon,
                                                              int sound, bool alarm) {
  std::array<uint8_t, kRecordBufferSize> r{};
  SetRecordFlags(r.data(), alarm ? EVF_ALARM : 0);
  r[REC_HOUR] = static_cast<uint8_t>(hour);
  r[REC_MINUTE] = static_cast<uint8_t>(minute);
  r[REC_ICON] = static_cast<uint8_t>(icon);
  r[REC_SOUND] = static_cast<uint8_t>(sound);
  // Longer text is cut at kMaxTextLength; after shorter text the rest of the field stays zero.
  std::strncpy(reinterpret_cast<char*>(r.data() + kRecurringHeadSize), text, kMaxTextLength);
  return r;
}
