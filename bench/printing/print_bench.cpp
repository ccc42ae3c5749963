// Time of one printed sheet in a 300 dpi Letter bitmap (2550 x 3300 pixels): a Full
// Page month with 24 events on every day, and a year page. The peer, timed in the same
// run on the same bitmap, clears it with PatBlt and draws with TextOut and LineTo as
// many texts (the same strings) and lines as the sheet drew, in one font: what any
// renderer of that sheet must at least do. Prints the median of each and the ratios.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/shell_state.h"
#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "printing/print_job.h"
#include "printing/print_render.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"

namespace {

// 8.5 by 11 inches at 300 dpi gives 2550 by 3300. An odd kRuns leaves one middle time once the
// runs are sorted.
constexpr int kWidth = 2550, kHeight = 3300, kRuns = 25;

// What the peer needs to repeat a sheet. texts[i] belongs at positions[i], so both grow together;
// lines are only counted, without their coordinates.
struct Recorded {
  std::vector<std::string> texts;
  std::vector<POINT> positions;
  int lines = 0;
};

// Called by EnumEnhMetaFile for each record, with the Recorded to fill passed through data.
// Records other than wide text and LineTo are passed over.
int CALLBACK Collect(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) {
  auto* r = reinterpret_cast<Recorded*>(data);
  if (record->iType == EMR_EXTTEXTOUTW) {
    const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    // offString counts bytes from the start of the record, so the offset is added to a BYTE
    // pointer before the cast. The length comes from nChars, not from a terminator.
    const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(t) + t->emrtext.offString);
    std::string text;
    for (DWORD i = 0; i < t->emrtext.nChars; ++i) text += static_cast<char>(chars[i]);
    // The point is scaled from a page of 10000 units a side: x = 5000 becomes 5000 * 2550 / 10000
    // = 1275.
    r->texts.push_back(text);
    // Logical page to bitmap pixels, near enough for the peer.
    r->positions.push_back({t->emrtext.ptlReference.x * kWidth / 10000, t->emrtext.ptlReference.y * kHeight / 10000});
  } else if (record->iType == EMR_LINETO) {
    ++r->lines;
  }
  // Zero would end the enumeration at this record.
  return 1;
}

// Fills the global printJob that Record and Measure draw from, so it has to run before them. Day
// and month count from zero: month 2 is March.
void Job(int style, int size, int orientation, int16_t year, int16_t month) {
  printJob = PrintJob{};
  printJob.style = static_cast<int16_t>(style);
  printJob.format = PRINT_FORMAT_SINGLE;
  printJob.size = static_cast<int16_t>(size);
  printJob.orientation = static_cast<int16_t>(orientation);
  printJob.sizeTable = PrintSizeTableFor(orientation);
  printJob.showBorder = 1;
  printJob.currentDate = {0, month, year, 0};
  NormalizeDate(&printJob.currentDate);
}

// Draws the sheet once into a metafile held in memory, then walks its records to learn which texts
// and how many lines the sheet draws.
Recorded Record(const PrintDevice& device) {
  Recorded recorded;
  HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  printJob.printerDC = dc;
  PreparePrintPage(device);
  RenderPrintPage(RPP_SHEET);
  RenderPrintPage(RPP_CLEANUP);
  // CloseEnhMetaFile ends the DC, so the global job must not keep its handle.
  printJob.printerDC = nullptr;
  HENHMETAFILE file = CloseEnhMetaFile(dc);
  EnumEnhMetaFile(nullptr, file, Collect, &recorded, nullptr);
  DeleteEnhMetaFile(file);
  return recorded;
}

double Seconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Calls draw kRuns + 1 times and returns the middle time in seconds; the first call is not timed.
template <typename Draw>
double Median(Draw draw) {
  std::array<double, kRuns> times{};
  draw();  // warm-up: fonts realized, caches filled
  for (double& t : times) {
    LARGE_INTEGER from, to;
    QueryPerformanceCounter(&from);
    draw();
    QueryPerformanceCounter(&to);
    t = Seconds(from, to);
  }
  std::sort(times.begin(), times.end());
  // Index 12 of 25: twelve times lie on either side, so a few slow runs do not move the result.
  return times[kRuns / 2];
}

struct Figures {
  double sheet, peer;
  size_t texts;
  int lines;
};

// Recording comes first because Record sets and then clears printJob.printerDC. The page is then
// prepared again for the bitmap and stays prepared through all the timed draws.
Figures Measure(HDC dc, const PrintDevice& device) {
  const Recorded recorded = Record(device);
  printJob.printerDC = dc;
  PreparePrintPage(device);
  const double sheet = Median([&] {
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    RenderPrintPage(RPP_SHEET);
    // GDI may batch calls; without the flush the clock could stop before the drawing is done.
    GdiFlush();
  });
  RenderPrintPage(RPP_CLEANUP);
  printJob.printerDC = nullptr;

  HFONT font = CreateFontA(44, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                           VARIABLE_PITCH | FF_SWISS, "Segoe UI");
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  const double peer = Median([&] {
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    for (size_t i = 0; i < recorded.texts.size(); ++i)
      TextOutA(dc, recorded.positions[i].x, recorded.positions[i].y, recorded.texts[i].data(),
               static_cast<int>(recorded.texts[i].size()));
    for (int i = 0; i < recorded.lines; ++i) {
      MoveToEx(dc, 100, 100 + i * 3, nullptr);
      LineTo(dc, 2400, 100 + i * 3);
    }
    GdiFlush();
  });
  // A font still selected into a DC must not be deleted, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(font);
  return {sheet, peer, recorded.texts.size(), recorded.lines};
}

// Fills each day of the month up to kMaxOneTimePerDay, with events half an hour apart from 7:00.
void AddBusyMonth(int16_t year, int16_t month) {
  for (int16_t day = 0; day < DaysInMonth(month, year); ++day) {
    CalendarDate date{day, month, year, 0};
    const DayNumber number = DateToDayNumber(&date);
    for (int i = 0; i < kMaxOneTimePerDay; ++i) {
      std::array<uint8_t, kRecordBufferSize> record{};
      // For i = 5 the hour is 7 + 2 = 9 and the minute 30, so 9:30.
      record[REC_HOUR] = static_cast<uint8_t>(7 + i / 2);
      record[REC_MINUTE] = static_cast<uint8_t>((i % 2) * 30);
      const std::string text = "Meeting about item " + std::to_string(i) + " with the team";
      // The record starts zeroed, so the copied text is followed by a zero without copying one.
      std::memcpy(record.data() + kRecurringHeadSize, text.data(), text.size());
      AddEvent(number, record.data());
    }
  }
}

}  // namespace

int main() {
  if (!UTILINITIALIZE(GetModuleHandleA(nullptr))) return 1;
  InstallUtilityStringLookup();
  if (!InitEventStore()) return 1;
  // A profile that does not exist: no header or footer, the default margins.
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  std::snprintf(shell.profileFileName.data(), shell.profileFileName.size(), "%sprint-bench-none.ini", temp);
  AddBusyMonth(1993, 2);

  BITMAPINFO info{};
  // The negative height makes the bitmap top-down, with row 0 at the top.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 1;
  HGDIOBJ old = SelectObject(dc, bitmap);
  const PrintDevice device{kWidth, kHeight, kWidth, kHeight, 300, 300};

  // The same year and month as AddBusyMonth filled; another month would print without those
  // events.
  Job(PRINT_STYLE_MONTH, PRINT_SIZE_FULL_PAGE, PRINT_PORTRAIT, 1993, 2);
  const Figures month = Measure(dc, device);
  Job(PRINT_STYLE_YEAR, PRINT_SIZE_LARGE, PRINT_PORTRAIT, 1993, 0);
  const Figures year = Measure(dc, device);

  std::printf("300 dpi Letter bitmap, median of %d runs\n", kRuns);
  std::printf("%-34s %9s %9s %7s %6s %6s\n", "sheet", "sheet ms", "peer ms", "ratio", "texts", "lines");
  std::printf("%-34s %9.2f %9.2f %7.2f %6zu %6d\n", "month, Full Page, 24 events a day", month.sheet * 1000,
              month.peer * 1000, month.sheet / month.peer, month.texts, month.lines);
  std::printf("%-34s %9.2f %9.2f %7.2f %6zu %6d\n", "year, Large", year.sheet * 1000, year.peer * 1000,
              year.sheet / year.peer, year.texts, year.lines);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  FreeEventStore();
  UTILTERMINATE();
  return 0;
}
