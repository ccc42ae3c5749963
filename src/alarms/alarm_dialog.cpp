#include "alarms/alarm_dialog.h"

#include <array>
#include <cstring>

#include "alarms/alarm_front.h"
#include "alarms/alarm_scheduler.h"
#include "alarms/melody_sound.h"
#include "calendar/date_text.h"
#include "controls/animicon.h"
#include "events/event_record.h"
#include "resources/caldesk_ids.h"
#include "base/pending_message.h"
#include "winbase/shell_fonts.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

int alarmIndex = 0;
int soundPosted = 0;

namespace {

constexpr int kGap = 10;              // pixels between the parts, top to bottom
constexpr size_t kTimeCapacity = 20;  // FormatTime's room for the time
constexpr char kTitleSpacing[] = "    ";
constexpr UINT kMeasureFlags = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;

constexpr AlarmSoundPlayer kMelodyPlayer = {StartAlarmSound, AlarmSoundPlaying, StopAlarmSound};
AlarmSoundPlayer soundPlayer = kMelodyPlayer;
int alarmSound = 0;    // the shown entry's sound, taken when the dialog opens
int soundStarted = 0;  // this dialog started its sound and has not stopped it
int alarmClosing = 0;  // the user has dealt with the dialog; it is ending

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

RECT ChildRect(HWND dialog, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Place(HWND child, const RECT& r) {
  SetWindowPos(child, nullptr, r.left, r.top, Width(r), Height(r), SWP_NOZORDER | SWP_NOACTIVATE);
}

// The display context texts are measured in: the shell's memory context, else the
// dialog's own for the occasion.
class MeasureDC {
 public:
  explicit MeasureDC(HWND dialog)
      : window_(shellWindows.memoryDC ? nullptr : dialog),
        dc_(shellWindows.memoryDC ? shellWindows.memoryDC : GetDC(dialog)) {}
  ~MeasureDC() {
    if (window_ && dc_) ReleaseDC(window_, dc_);
  }
  MeasureDC(const MeasureDC&) = delete;
  MeasureDC& operator=(const MeasureDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// Wraps text in rect's width with font, as the static draws it: rect takes the measured
// size. Returns the font's line height.
int Measure(HDC dc, HFONT font, const char* text, RECT& rect) {
  if (!dc) {
    rect.bottom = rect.top;
    return 1;
  }
  HGDIOBJ old = SelectObject(dc, font);
  DrawTextA(dc, text, -1, &rect, kMeasureFlags);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  return metrics.tmHeight > 0 ? metrics.tmHeight : 1;
}

HFONT NotesFont(HWND dialog) {
  if (shellFonts.dialogFont) return shellFonts.dialogFont;
  return reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
}

// The bottom of the notes once cut to whole lines that leave the dialog on the screen.
int FitNotesBottom(int notesTop, int notesBottom, int lineHeight, int okHeight, int frameExtra) {
  const int room = GetSystemMetrics(SM_CYSCREEN) - (okHeight + notesTop + frameExtra + 2 * kGap);
  if (notesBottom - notesTop <= room) return notesBottom;
  if (room <= 0) return notesTop;
  return notesTop + room - room % lineHeight;
}

}  // namespace

void SetAlarmSoundPlayer(const AlarmSoundPlayer* player) {
  soundPlayer = player ? *player : kMelodyPlayer;
}

int LayOutAlarmDialog(HWND dialog, int index) {
  const PendingAlarm* alarm = PendingAlarmAt(index);
  if (!alarm || !alarm->text) return 0;

  // The block stays as it is: name and notes are split in a copy.
  std::array<char, kTextReadSize> text{};
  std::strncpy(text.data(), alarm->text.get(), text.size() - 1);
  char* notes = std::strchr(text.data(), '\t');
  if (notes) *notes++ = '\0';
  const bool hasNotes = notes && *notes;

  std::array<char, kTimeCapacity + sizeof kTitleSpacing + kTextReadSize> title{};
  FormatTime(alarm->hour, alarm->minute, title.data(), kTimeCapacity);
  std::strcat(title.data(), kTitleSpacing);
  std::strcat(title.data(), text.data());

  RECT window{};
  RECT client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int frameExtra = Height(window) - Height(client);

  HWND titleStatic = GetDlgItem(dialog, IDC_ALARM_TITLE);
  HWND notesStatic = GetDlgItem(dialog, IDC_ALARM_NOTES);
  HWND icon = GetDlgItem(dialog, IDC_ALARM_ICON);
  HWND ok = GetDlgItem(dialog, IDOK);
  RECT titleRect = ChildRect(dialog, titleStatic);
  RECT notesRect = ChildRect(dialog, notesStatic);
  RECT iconRect = icon ? ChildRect(dialog, icon) : RECT{};
  RECT okRect = ChildRect(dialog, ok);

  if (alarm->icon == 0 && icon) {
    DestroyWindow(icon);
    icon = nullptr;
    titleRect.left = iconRect.left;
    notesRect.left = iconRect.left;
  }

  MeasureDC dc(dialog);
  HFONT systemFont = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
  HFONT notesFont = NotesFont(dialog);
  // DrawText gives the title the height and width it needs at its width.
  titleRect.top = kGap;
  titleRect.bottom = kGap;
  Measure(dc.get(), systemFont, title.data(), titleRect);
  Place(titleStatic, titleRect);

  int notesTop = titleRect.bottom;
  int notesBottom = titleRect.bottom;
  int lineHeight = 1;
  if (hasNotes) {
    notesTop = titleRect.bottom + kGap;
    notesRect.top = notesTop;
    notesRect.bottom = notesTop;
    lineHeight = Measure(dc.get(), notesFont, notes, notesRect);
    notesBottom = notesRect.bottom;
  }
  notesBottom = FitNotesBottom(notesTop, notesBottom, lineHeight, Height(okRect), frameExtra);
  notesRect.top = notesTop;
  notesRect.bottom = notesBottom;
  Place(notesStatic, notesRect);

  const int okHeight = Height(okRect);
  okRect.top = notesBottom + kGap;
  okRect.bottom = okRect.top + okHeight;
  Place(ok, okRect);

  const int clientHeight = okRect.bottom + kGap;
  SetWindowPos(dialog, nullptr, 0, 0, Width(window), frameExtra + clientHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (icon) {
    const int iconHeight = Height(iconRect);
    iconRect.top = (clientHeight - iconHeight) / 2;
    iconRect.bottom = iconRect.top + iconHeight;
    Place(icon, iconRect);
  }

  SetWindowTextA(titleStatic, title.data());
  SetWindowTextA(notesStatic, hasNotes ? notes : "");
  SendMessageA(titleStatic, WM_SETFONT, reinterpret_cast<WPARAM>(systemFont), TRUE);
  SendMessageA(notesStatic, WM_SETFONT, reinterpret_cast<WPARAM>(notesFont), TRUE);

  if (icon) {
    SendMessageA(icon, AIM_SETICON, alarm->icon, 0);
    // Without the timer the icon keeps its first frame.
    if (shell.iconAnimation) SetTimer(dialog, ALARM_ICON_TIMER_ID, ALARM_ICON_TIMER_PERIOD, nullptr);
  }
  return 1;
}

namespace {

void StopSound(HWND dialog) {
  KillTimer(dialog, ALARM_SOUND_TIMER_ID);
  if (!soundStarted) return;
  soundStarted = 0;
  soundPlayer.stop();
}

AlarmDialogRequest* Request(HWND dialog) {
  return reinterpret_cast<AlarmDialogRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// Ends the dialog with id, leaving it in the request too.
void EndAlarmDialog(HWND dialog, int id) {
  if (AlarmDialogRequest* request = Request(dialog)) request->closedBy = id;
  EndDialog(dialog, id);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  ClearPendingMessage();
  soundPosted = 0;
  soundStarted = 0;
  alarmClosing = 0;
  SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  const AlarmDialogRequest* request = Request(dialog);
  alarmIndex = request ? request->index : -1;
  if (!LayOutAlarmDialog(dialog, alarmIndex)) {
    EndAlarmDialog(dialog, 0);
    return TRUE;
  }
  alarmSound = PendingAlarmAt(alarmIndex)->sound;
  UTILPLACEWINDOW(dialog, 50, 50, nullptr, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDOK));
  ShowHourglass(0);
  // Another program may be active: an alarm that opened behind it would go unseen.
  BringAlarmToFront(dialog);
  return FALSE;
}

INT_PTR OnPaint(HWND dialog) {
  if (!soundPosted) {
    PostMessageA(dialog, ADM_PLAYSOUND, 0, 0);
    soundPosted = 1;
  }
  return FALSE;
}

INT_PTR OnPlaySound(HWND dialog) {
  // The melody sounds on its own while the dialog goes on answering the user.
  if (!soundPlayer.start(alarmSound)) return FALSE;
  soundStarted = 1;
  if (soundPlayer.playing())
    SetTimer(dialog, ALARM_SOUND_TIMER_ID, ALARM_SOUND_TIMER_PERIOD, nullptr);
  else
    StopSound(dialog);
  return FALSE;
}

INT_PTR OnTimer(HWND dialog, WPARAM timerId) {
  switch (timerId) {
    case ALARM_ICON_TIMER_ID: SendDlgItemMessageA(dialog, IDC_ALARM_ICON, AIM_STEP, 0, 0); break;
    case ALARM_SOUND_TIMER_ID:
      if (!soundPlayer.playing()) StopSound(dialog);
      break;
    default: break;
  }
  return FALSE;
}

// Seen: the flash stops. Pushed behind another program's window before the user has
// dealt with it: the taskbar button flashes until the user comes back.
INT_PTR OnActivate(HWND dialog, WPARAM state, HWND other) {
  if (LOWORD(state) != WA_INACTIVE) {
    StopAlarmFlash(dialog);
  } else if (!alarmClosing && !(other && GetWindowThreadProcessId(other, nullptr) ==
                                             GetCurrentThreadId())) {
    FlashAlarmUntilSeen(dialog);
  }
  return FALSE;
}

INT_PTR OnClose(HWND dialog, int id) {
  alarmClosing = 1;
  soundPosted = 0;
  KillTimer(dialog, ALARM_ICON_TIMER_ID);
  StopSound(dialog);
  StopAlarmFlash(dialog);
  ClearPendingMessage();
  EndAlarmDialog(dialog, id);
  return TRUE;
}

// However the dialog ends, its melody and flash end with it.
INT_PTR OnDestroy(HWND dialog) {
  StopSound(dialog);
  StopAlarmFlash(dialog);
  return FALSE;
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK:
    case IDCANCEL: return OnClose(dialog, id);
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK ALARMDLGPROC(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_PAINT: return OnPaint(dialog);
    case ADM_PLAYSOUND: return OnPlaySound(dialog);
    case WM_TIMER: return OnTimer(dialog, wParam);
    case WM_ACTIVATE: return OnActivate(dialog, wParam, reinterpret_cast<HWND>(lParam));
    case WM_DESTROY: return OnDestroy(dialog);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    default: return FALSE;
  }
}
