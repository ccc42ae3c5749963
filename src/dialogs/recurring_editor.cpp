/*
 * Edits one recurrence rule through a modal dialog. RunRecurringEditor passes a pointer to its
 * request, initialization stores it in the dialog's DWLP_USER slot, and the record is turned into
 * a RecurrenceForm whose values fill the controls. The lists must be filled before the form is
 * shown, because the form selects items by index. Radio button clicks only recompute which
 * controls are enabled. OK reads the controls into a new form and stores it in the record only
 * when the check finds no problem.
 */
#include "dialogs/recurring_editor.h"

#include <array>
#include <cstdio>

#include "calendar/day_number.h"
#include "controls/xspinbtn.h"
#include "dialogs/recurrence_form.h"
#include "resources/caldesk_ids.h"
#include "winbase/help.h"
#include "base/pending_message.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"
#include "winbase/modal_dialog.h"

namespace {

constexpr size_t kSlotSize = 32;
// FillLists adds an index to IDS_COUNTING_FIRST, so these string ids must be consecutive. Both
// ends belong to the range, hence the + 1.
constexpr int kCountingWords = IDS_COUNTING_LAST - IDS_COUNTING_FIRST + 1;

HWND Item(HWND dialog, int id) { return GetDlgItem(dialog, id); }

// The record of the request the dialog was opened with; nullptr without one.
uint8_t* RuleRecord(HWND dialog) {
  // The request is borrowed from RunRecurringEditor's stack frame, so the dialog must not free it
  // or use it after closing.
  const auto* request = reinterpret_cast<const RecurringEditorRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
  return request ? request->record : nullptr;
}

// A program string copied into a 32-byte slot; 0 when it is missing or too long.
int LoadSlot(UINT id, std::array<char, kSlotSize>& slot) {
  const char* text = UTILGETSTRING(id);
  if (!text) return 0;
  const int written = std::snprintf(slot.data(), slot.size(), "%s", text);
  // snprintf returns the length the full text needs, without the terminator: 31 characters fit,
  // while 32 return 32 and count as too long. The sign is tested first because a negative result
  // would become huge in the cast.
  return written >= 0 && static_cast<size_t>(written) < slot.size();
}

int AddItem(HWND dialog, int id, const char* text) {
  // CB_ADDSTRING returns the item's index, or a negative code on failure. ReadForm stores such
  // indexes, so items must stay in the order they are added.
  return SendDlgItemMessageA(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)) >= 0;
}

// Item k gets the text for interval index k. A failure leaves the earlier items in the list, which
// does no harm because OnInitDialog then ends the dialog.
int FillInterval(HWND dialog, int id, UINT singularId, UINT pluralId, int items,
                 std::span<const char* const> counting) {
  std::array<char, kSlotSize> singular{}, plural{};
  if (!LoadSlot(singularId, singular) || !LoadSlot(pluralId, plural)) return 0;
  for (int k = 0; k < items; ++k) {
    // Two full slot texts, one character between them and the terminator fit exactly: 31 + 1 + 31
    // + 1 = 64.
    std::array<char, 2 * kSlotSize> text{};
    if (!IntervalItemText(k, singular.data(), plural.data(), counting, text.data(), text.size())) return 0;
    if (!AddItem(dialog, id, text.data())) return 0;
  }
  return 1;
}

int FillLists(HWND dialog) {
  // The words own the characters and counting only points into them, so both arrays must live
  // until the last FillInterval call.
  std::array<std::array<char, kSlotSize>, kCountingWords> words{};
  std::array<const char*, kCountingWords> counting{};
  for (int i = 0; i < kCountingWords; ++i) {
    if (!LoadSlot(IDS_COUNTING_FIRST + i, words[i])) return 0;
    counting[i] = words[i].data();
  }
  if (!FillInterval(dialog, IDC_RE_DAY_INTERVAL, IDS_INTERVAL_DAY, IDS_INTERVAL_DAYS, kDayIntervalItems, counting) ||
      !FillInterval(dialog, IDC_RE_WEEK_INTERVAL, IDS_INTERVAL_WEEK, IDS_INTERVAL_WEEKS, kWeekIntervalItems,
                    counting) ||
      !FillInterval(dialog, IDC_RE_MONTH_INTERVAL, IDS_INTERVAL_MONTH, IDS_INTERVAL_MONTHS, kMonthIntervalItems,
                    counting)) {
    return 0;
  }
  // Day n gets index n - 1, so day 15 is item 14.
  for (int day = 1; day <= 31; ++day) {
    std::array<char, 4> text{};
    std::snprintf(text.data(), text.size(), "%d", day);
    if (!AddItem(dialog, IDC_RE_DAY_OF_MONTH_LIST, text.data())) return 0;
  }
  // Added after day 31, this entry gets index 31; adding it earlier would shift the day numbers.
  std::array<char, kSlotSize> last{};
  if (!LoadSlot(IDS_DAY_OF_MONTH_LAST, last) || !AddItem(dialog, IDC_RE_DAY_OF_MONTH_LIST, last.data())) return 0;
  for (int id : {IDC_RE_DAY_INTERVAL, IDC_RE_WEEK_INTERVAL, IDC_RE_MONTH_INTERVAL, IDC_RE_DAY_OF_MONTH_LIST}) {
    SendDlgItemMessageA(dialog, id, CB_SETCURSEL, 0, 0);
  }
  return 1;
}

void SetDate(HWND dialog, int id, DayNumber day) {
  CalendarDate date{};
  DayNumberToDate(day, &date);
  // The control gets the address of a local, which is enough because SendDlgItemMessageA returns
  // only after the message is handled.
  SendDlgItemMessageA(dialog, id, XSM_SETVALUE, 0, reinterpret_cast<LPARAM>(&date));
}

DayNumber GetDate(HWND dialog, int id) {
  // Revalidate first: Return may press OK while a field still holds half a date.
  SendDlgItemMessageA(dialog, id, XSM_SETVALUE, 0, 0);
  CalendarDate date{};
  SendDlgItemMessageA(dialog, id, XSM_GETVALUE, 0, reinterpret_cast<LPARAM>(&date));
  return DateToDayNumber(&date);
}

// Bit i belongs to the button firstId + i, so the ids must be consecutive. For example, bits 5
// (binary 101) checks the first and third buttons and clears the others.
void CheckBits(HWND dialog, int firstId, int count, unsigned bits) {
  for (int i = 0; i < count; ++i) CheckDlgButton(dialog, firstId + i, bits >> i & 1 ? BST_CHECKED : BST_UNCHECKED);
}

// The reverse of CheckBits: the first and third boxes checked give 1 | 4 = 5. Disabled boxes are
// read too.
unsigned ReadBits(HWND dialog, int firstId, int count) {
  unsigned bits = 0;
  for (int i = 0; i < count; ++i) {
    if (IsDlgButtonChecked(dialog, firstId + i) == BST_CHECKED) bits |= 1u << i;
  }
  return bits;
}

int Selection(HWND dialog, int id) {
  const LRESULT selection = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
  // Without a selection CB_GETCURSEL returns CB_ERR, which is -1; it is read as the first item so
  // that the form never holds a negative index.
  return selection < 0 ? 0 : static_cast<int>(selection);
}

// Sets the controls of the choices not taken as well, so their values are there when the user
// switches to them. Enabling is left to ApplyEnabling, which reads the radio buttons set here and
// so must run afterwards.
void ShowForm(HWND dialog, const RecurrenceForm& form) {
  SetDate(dialog, IDC_RE_FROM, form.fromDay);
  SetDate(dialog, IDC_RE_TO, form.toDay);
  const int dayRadio = form.day == DayChoice::EveryDays  ? IDC_RE_EVERY_DAYS
                       : form.day == DayChoice::Weekdays ? IDC_RE_WEEKDAYS
                                                         : IDC_RE_DAY_OF_MONTH;
  // CheckRadioButton clears every button from the first id to the last before checking one, so the
  // ids of a group must lie together with no other button between them.
  CheckRadioButton(dialog, IDC_RE_EVERY_DAYS, IDC_RE_DAY_OF_MONTH, dayRadio);
  SendDlgItemMessageA(dialog, IDC_RE_DAY_INTERVAL, CB_SETCURSEL, static_cast<WPARAM>(form.dayInterval), 0);
  CheckBits(dialog, IDC_RE_WEEKDAY_FIRST, 7, form.weekdays);
  SendDlgItemMessageA(dialog, IDC_RE_DAY_OF_MONTH_LIST, CB_SETCURSEL, static_cast<WPARAM>(form.dayOfMonth), 0);
  CheckRadioButton(dialog, IDC_RE_EVERY_WEEKS, IDC_RE_WEEKS_OF_MONTH,
                   form.week == WeekChoice::EveryWeeks ? IDC_RE_EVERY_WEEKS : IDC_RE_WEEKS_OF_MONTH);
  SendDlgItemMessageA(dialog, IDC_RE_WEEK_INTERVAL, CB_SETCURSEL, static_cast<WPARAM>(form.weekInterval), 0);
  CheckBits(dialog, IDC_RE_WEEK_FIRST, 5, form.weeks);
  CheckRadioButton(dialog, IDC_RE_EVERY_MONTHS, IDC_RE_MONTHS,
                   form.month == MonthChoice::EveryMonths ? IDC_RE_EVERY_MONTHS : IDC_RE_MONTHS);
  SendDlgItemMessageA(dialog, IDC_RE_MONTH_INTERVAL, CB_SETCURSEL, static_cast<WPARAM>(form.monthInterval), 0);
  CheckBits(dialog, IDC_RE_MONTH_FIRST, 12, form.months);
}

DayChoice DayChecked(HWND dialog) {
  if (IsDlgButtonChecked(dialog, IDC_RE_EVERY_DAYS) == BST_CHECKED) return DayChoice::EveryDays;
  if (IsDlgButtonChecked(dialog, IDC_RE_WEEKDAYS) == BST_CHECKED) return DayChoice::Weekdays;
  // Tested by elimination, so a group with nothing checked also reads as DayOfMonth.
  return DayChoice::DayOfMonth;
}

WeekChoice WeekChecked(HWND dialog) {
  return IsDlgButtonChecked(dialog, IDC_RE_EVERY_WEEKS) == BST_CHECKED ? WeekChoice::EveryWeeks
                                                                        : WeekChoice::WeeksOfMonth;
}

MonthChoice MonthChecked(HWND dialog) {
  return IsDlgButtonChecked(dialog, IDC_RE_EVERY_MONTHS) == BST_CHECKED ? MonthChoice::EveryMonths
                                                                         : MonthChoice::Months;
}

// Reads all controls, enabled or not; the day, week and month choices in the form tell which of
// the values count.
RecurrenceForm ReadForm(HWND dialog) {
  RecurrenceForm form{};
  form.fromDay = GetDate(dialog, IDC_RE_FROM);
  form.toDay = GetDate(dialog, IDC_RE_TO);
  form.day = DayChecked(dialog);
  form.dayInterval = Selection(dialog, IDC_RE_DAY_INTERVAL);
  form.weekdays = static_cast<uint8_t>(ReadBits(dialog, IDC_RE_WEEKDAY_FIRST, 7));
  form.dayOfMonth = Selection(dialog, IDC_RE_DAY_OF_MONTH_LIST);
  form.week = WeekChecked(dialog);
  form.weekInterval = Selection(dialog, IDC_RE_WEEK_INTERVAL);
  form.weeks = static_cast<uint8_t>(ReadBits(dialog, IDC_RE_WEEK_FIRST, 5));
  form.month = MonthChecked(dialog);
  form.monthInterval = Selection(dialog, IDC_RE_MONTH_INTERVAL);
  // Twelve boxes reach bit 11 (2048), too large for the uint8_t that holds the 7 weekday or 5 week
  // bits.
  form.months = static_cast<uint16_t>(ReadBits(dialog, IDC_RE_MONTH_FIRST, 12));
  return form;
}

void EnableRange(HWND dialog, int first, int last, bool enable) {
  for (int id = first; id <= last; ++id) EnableWindow(Item(dialog, id), enable);
}

// Works from the radio buttons and not from the record, so it serves both the first display and
// every later click. Disabling a control keeps its value.
void ApplyEnabling(HWND dialog) {
  const FormEnabling e = EnablingOf(DayChecked(dialog), WeekChecked(dialog), MonthChecked(dialog));
  EnableWindow(Item(dialog, IDC_RE_DAY_INTERVAL), e.dayInterval);
  EnableRange(dialog, IDC_RE_WEEKDAY_FIRST, IDC_RE_WEEKDAY_LAST, e.weekdays);
  EnableWindow(Item(dialog, IDC_RE_DAY_OF_MONTH_LIST), e.dayOfMonth);
  EnableWindow(Item(dialog, IDC_RE_WEEK_GROUP), e.weekGroup);
  // The group box does not contain these buttons as child windows, so disabling it would leave
  // them active; each is disabled by itself.
  EnableWindow(Item(dialog, IDC_RE_EVERY_WEEKS), e.weekGroup);
  EnableWindow(Item(dialog, IDC_RE_WEEKS_OF_MONTH), e.weekGroup);
  EnableWindow(Item(dialog, IDC_RE_WEEK_INTERVAL), e.weekInterval);
  EnableRange(dialog, IDC_RE_WEEK_FIRST, IDC_RE_WEEK_LAST, e.weekBoxes);
  EnableWindow(Item(dialog, IDC_RE_MONTH_INTERVAL), e.monthInterval);
  EnableRange(dialog, IDC_RE_MONTH_FIRST, IDC_RE_MONTH_LAST, e.monthBoxes);
}

INT_PTR OnInitDialog(HWND dialog, LPARAM request) {
  ClearPendingMessage();
  // Must come before RuleRecord, which reads the pointer back from this slot.
  SetWindowLongPtrA(dialog, DWLP_USER, request);
  uint8_t* record = RuleRecord(dialog);
  if (!record || !FillLists(dialog)) {
    // A missing record takes the same exit as a list that could not be filled. EndDialog only
    // marks the dialog for closing, so the return is needed to skip the steps below.
    SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
    EndDialog(dialog, 0);
    return TRUE;
  }
  ShowForm(dialog, FormFromRule(record));
  ApplyEnabling(dialog);
  UTILPLACEWINDOW(dialog, 50, 0, GetWindow(dialog, GW_OWNER), 50, 10, 0);
  SetFocus(Item(dialog, IDC_RE_FROM));
  ShowHourglass(0);
  // FALSE tells the dialog manager to keep the focus set above; TRUE would move it to the default
  // control.
  return FALSE;
}

void OnOk(HWND dialog) {
  const RecurrenceForm form = ReadForm(dialog);
  // The result is zero for a valid form, otherwise the id of the string that explains the problem.
  // The early return then keeps the dialog open with the user's input and leaves the record
  // unchanged.
  if (const uint16_t problem = CheckRecurrenceForm(form)) {
    const char* text = UTILGETSTRING(problem);
    const char* caption = UTILGETSTRING(IDS_PROGRAM_NAME);
    MessageBoxA(UTILMSGOWNER(shellWindows.mainWindow), text ? text : "", caption ? caption : "", MB_OK);
    return;
  }
  StoreFormInRule(form, RuleRecord(dialog));
  AcceptModalDialog(dialog);
}

void OnCommand(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK: OnOk(dialog); break;
    case IDCANCEL: CancelModalDialog(dialog); break;
    case IDC_HELP_BUTTON: ShowHelp(HELP_RECURRING_EDITOR); break;
    case IDC_RE_EVERY_DAYS:
    case IDC_RE_WEEKDAYS:
    case IDC_RE_DAY_OF_MONTH:
    case IDC_RE_EVERY_WEEKS:
    case IDC_RE_WEEKS_OF_MONTH:
    case IDC_RE_EVERY_MONTHS:
    case IDC_RE_MONTHS:
      // Other notifications from these buttons, such as focus changes, do not alter the choice and
      // are ignored.
      if (code == BN_CLICKED) ApplyEnabling(dialog);
      break;
    default: break;
  }
}

}  // namespace

INT_PTR CALLBACK RECUREVENTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_COMMAND: OnCommand(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    default: return FALSE;
  }
}

int RunRecurringEditor(HWND owner, uint8_t* buffer) {
  ModalDialogOptions options;
  options.owner = owner;
  options.pendingMessage = options.hourglass = options.report = false;
  // A local is enough here because the modal run returns only after the dialog has ended.
  RecurringEditorRequest request;
  request.record = buffer;
  const INT_PTR result = RunModalDialog(IDD_RECURRING_EDITOR, RECUREVENTDLG, &request, options);
  return static_cast<int>(result);
}
