#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "alarms/alarm_dialog.h"
#include "alarms/alarm_scheduler.h"
#include "dialogs/event_editor.h"
#include "dialogs/event_editor_fixture.h"
#include "dialogs/goto_date_dialog.h"
#include "dialogs/preferences_dialog.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "dialogs/file_dialogs.h"
#include "resources/caldesk_ids.h"
#include "base/shell_state.h"

namespace {

// Every text of a dialog in its own control, measured in the control's font as the
// control draws it: a text wider or taller than the room its control gives it is cut
// ("Wec" for "Wed"); a control that runs into a neighbour is cut by it; an owner-drawn
// selection field lower than its items cuts their pictures.
constexpr int kButtonMargin = 3;  // each side of a push button's text: its edge and focus mark
constexpr int kMarkGap = 4;       // between a check box's or radio button's mark and its text
constexpr int kGroupTextLeft = 8; // a group box's caption starts this far in, and ends as far

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

std::string TextOf(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// The text's extent in the control's font: width of its widest line and total height,
// laid out in `width` pixels (0: one line, unbroken).
SIZE Measure(HWND control, const std::string& text, int width, UINT flags) {
  HDC dc = GetDC(control);
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  RECT r{0, 0, width > 0 ? width : 10000, 0};
  DrawTextA(dc, text.c_str(), -1, &r, flags | DT_CALCRECT | (width > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  if (old) SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

RECT RectIn(HWND dialog, HWND child) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}


void Note(std::vector<std::string>* faults, const std::string& caption, HWND control, const std::string& text,
          const char* problem, int need, int have) {
  char line[400];
  std::snprintf(line, sizeof line, "%s: control %d \"%s\": %s needs %d pixels, has %d", caption.c_str(),
                GetDlgCtrlID(control), text.c_str(), problem, need, have);
  faults->push_back(line);
}

bool IsTextStatic(LONG style) {
  const LONG type = style & SS_TYPEMASK;
  return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_LEFTNOWORDWRAP ||
         type == SS_SIMPLE;
}

// Collects every fault of the dialog's visible children.
std::vector<std::string> TextFaults(HWND dialog) {
  std::vector<std::string> faults;
  const std::string caption = TextOf(dialog);
  const int markWidth = GetSystemMetrics(SM_CXMENUCHECK);
  std::vector<HWND> placed;  // controls that must not run into one another
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!IsWindowVisible(child)) continue;
    const std::string kind = ClassOf(child);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    const std::string text = TextOf(child);
    RECT client{};
    GetClientRect(child, &client);
    const int width = client.right, height = client.bottom;
    if (_stricmp(kind.c_str(), "Static") == 0) {
      placed.push_back(child);
      if (text.empty() || !IsTextStatic(style)) continue;
      const UINT prefix = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
      // A static with an ellipsis style draws one line and shortens it to its width
      // (the directory of the file dialogs).
      const bool shortens = (style & SS_ELLIPSISMASK) != 0;
      const bool oneLine =
          shortens || (style & SS_TYPEMASK) == SS_LEFTNOWORDWRAP || (style & SS_TYPEMASK) == SS_SIMPLE;
      const SIZE size = Measure(child, text, oneLine ? 0 : width, prefix);
      if (size.cx > width && !shortens) Note(&faults, caption, child, text, "width", size.cx, width);
      if (size.cy > height) Note(&faults, caption, child, text, "height", size.cy, height);
    } else if (_stricmp(kind.c_str(), "Button") == 0) {
      const LONG type = style & BS_TYPEMASK;
      if (type == BS_OWNERDRAW || text.empty()) continue;
      const SIZE size = Measure(child, text, 0, 0);
      if (type == BS_GROUPBOX) {
        if (size.cx + 2 * kGroupTextLeft > width) Note(&faults, caption, child, text, "width", size.cx + 2 * kGroupTextLeft, width);
        continue;
      }
      placed.push_back(child);
      int need = size.cx + 2 * kButtonMargin;
      if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
          type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) {
        need = markWidth + kMarkGap + size.cx + 1;  // and the focus mark's right edge
      }
      if (need > width) Note(&faults, caption, child, text, "width", need, width);
      if (size.cy > height) Note(&faults, caption, child, text, "height", size.cy, height);
    } else {
      if (_stricmp(kind.c_str(), "ComboBox") == 0 && (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) {
        const int field = static_cast<int>(SendMessageA(child, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        const int item = static_cast<int>(SendMessageA(child, CB_GETITEMHEIGHT, 0, 0));
        if (field < item) Note(&faults, caption, child, "(owner-drawn selection field)", "height", item, field);
      }
      placed.push_back(child);
    }
  }
  // A text control that overlaps a neighbour is drawn over by it (or over it).
  for (size_t a = 0; a < placed.size(); ++a) {
    for (size_t b = a + 1; b < placed.size(); ++b) {
      RECT ra = RectIn(dialog, placed[a]), rb = RectIn(dialog, placed[b]), both{};
      // A combo box's window reaches down over its drop-down list; only its field counts.
      for (auto [window, rect] : {std::pair{placed[a], &ra}, std::pair{placed[b], &rb}}) {
        COMBOBOXINFO info{sizeof info};
        if (_stricmp(ClassOf(window).c_str(), "ComboBox") == 0 && GetComboBoxInfo(window, &info)) {
          RECT field{};
          GetWindowRect(window, &field);
          MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&field), 2);
          field.bottom = field.top + (info.rcItem.bottom + (info.rcItem.top > 0 ? info.rcItem.top : 0));
          *rect = field;
        }
      }
      if (IntersectRect(&both, &ra, &rb)) {
        char line[400];
        std::snprintf(line, sizeof line, "%s: controls %d \"%s\" and %d \"%s\" overlap", caption.c_str(),
                      GetDlgCtrlID(placed[a]), TextOf(placed[a]).c_str(), GetDlgCtrlID(placed[b]),
                      TextOf(placed[b]).c_str());
        faults.push_back(line);
      }
    }
  }
  return faults;
}

// Waits, from a thread timer that every modal loop of this thread dispatches, for each
// dialog in turn by its caption; inspects it and then posts the command that goes on
// (another dialog) or closes it.
struct Visit {
  std::string caption;
  int command;  // posted to the dialog after the inspection
};

struct Tour {
  std::vector<Visit> visits;
  size_t next = 0;
  std::vector<std::string> faults;
  std::vector<std::string> seen;
  DWORD startedAt = 0;
  static inline Tour* active = nullptr;

  static HWND FindDialog(const std::string& caption) {
    struct Search {
      const std::string* caption;
      HWND found;
    } search{&caption, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
          auto* s = reinterpret_cast<Search*>(data);
          if (ClassOf(window) != "#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
          if (TextOf(window) != *s->caption) return TRUE;
          s->found = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Tour* tour = active;
    if (!tour) return;
    if (tour->next < tour->visits.size()) {
      const Visit& visit = tour->visits[tour->next];
      if (HWND dialog = FindDialog(visit.caption)) {
        ++tour->next;
        tour->seen.push_back(visit.caption);
        for (std::string& fault : TextFaults(dialog)) {
          if (std::find(tour->faults.begin(), tour->faults.end(), fault) == tour->faults.end())
            tour->faults.push_back(std::move(fault));
        }
        PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(visit.command, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, visit.command)));
        return;
      }
    }
    if (GetTickCount() - tour->startedAt > 10000) {
      // Stalled: close whatever dialog of the tour is still open.
      for (const Visit& visit : tour->visits) {
        if (HWND dialog = FindDialog(visit.caption)) PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      }
    }
  }

  explicit Tour(std::vector<Visit> v) : visits(std::move(v)), startedAt(GetTickCount()) {
    active = this;
    timer = SetTimer(nullptr, 0, 40, Tick);
  }
  ~Tour() {
    KillTimer(nullptr, timer);
    active = nullptr;
  }
  UINT_PTR timer = 0;
};

class DialogTextsFit : public EventDialogTest {};

TEST_F(DialogTextsFit, EveryTextOfEveryDialogFitsItsControl) {
  shell.currentDay = Day(17, 6, 1992);
  std::vector<std::string> faults, seen;
  auto visit = [&](std::vector<Visit> visits, const std::function<void()>& open) {
    Tour tour(std::move(visits));
    open();
    for (std::string& f : tour.faults) faults.push_back(std::move(f));
    for (std::string& s : tour.seen) seen.push_back(std::move(s));
  };

  visit({{"Event Editor", IDC_EE_REPEAT}, {"Recurring Event Editor", IDCANCEL}, {"Event Editor", IDCANCEL}},
        [] { OpenEventEditor(-1); });
  visit({{"Go To Date", IDCANCEL}}, [] { GoToDateCommand(); });
  visit({{"Preferences", IDCANCEL}}, [] { PreferencesCommand(); });
  visit({{"File Open", IDCANCEL}}, [] {
    std::array<char, 512> name{};
    RunFileOpenDialog(name.data(), name.size());
  });
  visit({{"File Save As", IDCANCEL}}, [] {
    std::array<char, 512> name{};
    std::strcpy(name.data(), "diary.ce");
    RunFileSaveAsDialog(name.data(), name.size());
  });
  visit({{"Alarm", IDOK}}, [this] {
    DayList* list = DayListCreate(5);
    ASSERT_NE(nullptr, list);
    std::array<uint8_t, kRecordBufferSize> record{};
    SetRecordFlags(record.data(), EVF_ALARM);
    record[REC_HOUR] = 9;
    const char text[] = "Dentist\tBring the card and the letter from the surgery";
    std::memcpy(record.data() + kOneTimeHeadSize, text, sizeof text);
    ASSERT_GE(DayListPut(list, record.data(), DLP_APPEND, DLP_NEW_ID, LAYOUT_ONE_TIME), 0);
    EXPECT_EQ(1, FillPendingAlarms(list, 9, 0));
    DayListFreeRecords(list);
    DayListFree(list);
    AlarmDialogRequest request;
    DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_ALARM), mainWindow, ALARMDLGPROC,
                    reinterpret_cast<LPARAM>(&request));
  });

  EXPECT_EQ((std::vector<std::string>{"Event Editor", "Recurring Event Editor", "Event Editor", "Go To Date",
                                      "Preferences", "File Open", "File Save As", "Alarm"}),
            seen);
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << all;
}

}  // namespace
