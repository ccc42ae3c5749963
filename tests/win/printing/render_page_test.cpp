/*
 * Draws sheets of a print job and checks the return codes, the texts and rules recorded, the
 * pixels left on a bitmap and the state of the device context. The code under test takes its input
 * from globals (printJob, the event store, the profile named in shell), so the fixture saves and
 * redirects them around each test. A test fills the store and the profile first, then sets the
 * job, then draws. printGeometry is read after a draw, since it describes the page just laid out.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/shell_state.h"
#include "calendar/day_number.h"
#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "page_pictures.h"
#include "printing/print_job.h"
#include "support/program_services.h"
#include "support/temp_folder.h"

namespace {

// Gives the profile path in the form WritePrivateProfileStringW takes. The length -1 makes the
// conversion include the terminating zero.
std::wstring WidePathOf(const char* utf8) {
  wchar_t wide[1024] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 1024);
  return wide;
}

// Takes a calendar day and month counted from 1 and stores them counted from 0: Date(1993, 3, 10)
// holds day 9, month 2, year 1993 before NormalizeDate runs.
CalendarDate Date(int year, int month, int day) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  NormalizeDate(&date);
  return date;
}

class RenderPageTest : public testing::Test {
 protected:
  // The old job and profile name are saved before anything that can fail, because googletest still
  // runs TearDown after a fatal failure here and would restore them. The profile name is
  // redirected before Acquire, so the services start with the temporary profile already in place.
  void SetUp() override {
    savedJob_ = printJob;
    savedProfile_ = shell.profileFileName;
    std::snprintf(shell.profileFileName.data(), shell.profileFileName.size(), "%s", folder_.File("vexlo.ini").c_str());
    ASSERT_EQ(services_.Acquire(), 1);
    ClearEventStore();
    Job(PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, PRINT_SIZE_LARGE, PRINT_PORTRAIT, Date(1993, 3, 1));
  }
  void TearDown() override {
    ClearEventStore();
    services_.Release();
    printJob = savedJob_;
    shell.profileFileName = savedProfile_;
  }

  // Replaces the whole job, so a printerDC or secondHalfNext set earlier is lost; set those after
  // this call. The size table is chosen by orientation, so the two must change together.
  static void Job(int style, int format, int size, int orientation, CalendarDate date) {
    printJob = PrintJob{};
    printJob.style = static_cast<int16_t>(style);
    printJob.format = static_cast<int16_t>(format);
    printJob.size = static_cast<int16_t>(size);
    printJob.orientation = static_cast<int16_t>(orientation);
    printJob.sizeTable = PrintSizeTableFor(orientation);
    printJob.showBorder = 1;
    printJob.currentDate = date;
    printJob.firstDate = date;
  }
  // Builds a record in a zeroed buffer: the time goes into the head and the text starts at
  // kRecurringHeadSize, clipped to kMaxTextLength. A failed ASSERT here ends only this helper; the
  // calling test goes on.
  static void Add(const CalendarDate& date, int hour, int minute, const std::string& text) {
    std::array<uint8_t, kRecordBufferSize> r{};
    r[REC_HOUR] = static_cast<uint8_t>(hour);
    r[REC_MINUTE] = static_cast<uint8_t>(minute);
    std::memcpy(r.data() + kRecurringHeadSize, text.data(), std::min(text.size(), kMaxTextLength));
    ASSERT_GE(AddEvent(DateToDayNumber(&date), r.data()), 0);
  }
  // An empty value stores an empty entry, while a null value deletes the key, as the Windows
  // profile call defines it.
  void PageSetup(const char* key, const char* value) {
    WritePrivateProfileStringA("Page Setup", key, value, shell.profileFileName.data());
  }

  // Members are destroyed in reverse order, so the folder outlives the services declared after it.
  TempFolder folder_;
  ProgramServices services_;
  PrintJob savedJob_;
  std::array<char, kProfilePathCapacity> savedProfile_{};
};

}  // namespace

TEST_F(RenderPageTest, MonthSheetDrawsItsTextsRulesMarksAndCellClips) {
  // Gives one day 24 events at 8:00 to 8:23, more than its cell is expected to hold.
  for (int i = 0; i < 24; ++i) Add(Date(1993, 3, 10), 8, i, "Busy" + std::to_string(i));
  Add(Date(1993, 3, 11), 9, 0, "Tea at six with Ann and Bob and all of the others");
  Add(Date(1993, 3, 12), 9, 0, "Quiet");
  const RecordedSheet sheet = RecordSheet(Letter300Device(PRINT_PORTRAIT));
  ASSERT_EQ(sheet.prepared, 1);
  EXPECT_EQ(sheet.result, 0);
  EXPECT_EQ(sheet.Count("March  1993"), 1);
  for (int d = 1; d <= 31; ++d) EXPECT_EQ(sheet.Count(std::to_string(d) + " "), 1) << d;
  EXPECT_EQ(sheet.Count(" Quiet "), 1);
  // The long description is cut after a whole word and marked.
  int cut = 0;
  for (const RecordedText& t : sheet.texts) {
    // rfind with position 0 can match only at the start, so this is a prefix test.
    if (t.text.rfind(" Tea", 0) != 0) continue;
    ++cut;
    const size_t mark = t.text.find("...");
    ASSERT_NE(mark, std::string::npos) << t.text;
    // Everything before the dots must equal the start of the original. If the text were cut after
    // "six", mark would be 11 and the first 11 characters, leading space included, are compared.
    EXPECT_EQ(std::string(" Tea at six with Ann and Bob and all of the others").compare(0, mark, t.text, 0, mark), 0);
    EXPECT_NE(t.text[mark - 1], ' ');
    EXPECT_EQ(t.text[mark + 3], ' ');
  }
  EXPECT_EQ(cut, 1);
  // The busy day shows as many lines as fit, then the mark.
  int busy = 0;
  // Each comparison adds 1 or 0, so this counts the lines that begin with " Busy".
  for (const RecordedText& t : sheet.texts) busy += t.text.rfind(" Busy", 0) == 0;
  EXPECT_GT(busy, 0);
  EXPECT_LT(busy, 24);
  EXPECT_EQ(sheet.Count("..."), 1);
  // Five rows of March 1993 and six column rules; the frame and the border.
  EXPECT_EQ(sheet.lines, 5 + 6);
  EXPECT_EQ(sheet.rectangles, 2);
  // One clip for each cell with events, inside the sheet.
  ASSERT_EQ(sheet.clips.size(), 3u);
  // Letter paper at 300 dots an inch is 8.5 x 300 = 2550 pixels wide and 11 x 300 = 3300 high,
  // which gives the limits below.
  for (const RECT& clip : sheet.clips) {
    EXPECT_LT(clip.left, clip.right);
    EXPECT_LT(clip.top, clip.bottom);
    EXPECT_GE(clip.left, 0);
    EXPECT_LE(clip.right, 2550);
    EXPECT_LE(clip.bottom, 3300);
  }
  // Cells of one row are as wide and as high as each other.
  EXPECT_EQ(sheet.clips[0].right - sheet.clips[0].left, sheet.clips[1].right - sheet.clips[1].left);
  // The first two clips are expected to belong to March 10 and 11, a Wednesday and a Thursday of
  // the same week, so their tops must agree.
  EXPECT_EQ(sheet.clips[0].top, sheet.clips[1].top);
}

// Each sheet call returns 1 when the right half is still due and 0 when the job's page is
// complete. The third call shows that a double page starts over at the left: 1, 0, 1.
TEST_F(RenderPageTest, DoublePagesAskForTheRightSheetAfterTheLeft) {
  struct Case {
    int style, format;
    std::array<int, 3> results;
  };
  const Case cases[] = {
      {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, {1, 0, 1}},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, {1, 0, 1}},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, {0, 0, 0}},
      {PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Job(c.style, c.format, PRINT_SIZE_MEDIUM, PRINT_PORTRAIT, Date(1993, 3, 1));
    // With no file name the metafile is kept in memory, so the sheets are drawn without a printer.
    HDC dc = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(dc, nullptr);
    printJob.printerDC = dc;
    // Starts with the wrong half on purpose. If preparation left it at 1, the first sheet of a
    // double page would be the right one and return 0, not the expected 1.
    printJob.secondHalfNext = 1;
    ASSERT_EQ(RenderPrintPage(RPP_PREPARE), 0);  // mode 1 starts with the left half
    ASSERT_EQ(PreparePrintPage(Letter300Device(PRINT_PORTRAIT)), 1);
    for (int result : c.results) {
      EXPECT_EQ(RenderPrintPage(RPP_SHEET), result) << c.style << " " << c.format;
      EXPECT_EQ(printJob.secondHalfNext, result);
    }
    RenderPrintPage(RPP_CLEANUP);
    RenderPrintPage(RPP_CLEANUP);  // a second clean-up has nothing left to delete
    printJob.printerDC = nullptr;
    // Closing ends the device context and yields a metafile handle, which has to be deleted
    // separately.
    DeleteEnhMetaFile(CloseEnhMetaFile(dc));
  }
}

// Compares the objects, origin, mapping mode and clipping after a sheet with those of a fresh
// context. The smallest and the largest size are both tried.
TEST_F(RenderPageTest, ASheetLeavesTheDeviceContextAsItFoundIt) {
  Add(Date(1993, 3, 10), 9, 0, "Dentist");
  for (int size : {PRINT_SIZE_SMALL, PRINT_SIZE_FULL_PAGE}) {
    Job(PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, size, PRINT_PORTRAIT, Date(1993, 3, 1));
    HDC dc = CreateCompatibleDC(nullptr);
    // A new memory context holds a one-bit bitmap, so a bitmap compatible with it is monochrome
    // too, which keeps a full 2550 x 3300 page small.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 2550, 3300);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT), pen = GetCurrentObject(dc, OBJ_PEN),
                  brush = GetCurrentObject(dc, OBJ_BRUSH);
    printJob.printerDC = dc;
    ASSERT_EQ(PreparePrintPage(Letter300Device(PRINT_PORTRAIT)), 1);
    RenderPrintPage(RPP_SHEET);
    // Starting from -1 means a failed GetViewportOrgEx cannot pass for an origin of 0.
    POINT origin{-1, -1};
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 0);
    EXPECT_EQ(GetMapMode(dc), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
    // GetClipRgn needs an existing region to copy into. It returns 0 for no clip region, 1 for one
    // and -1 for an error.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, clip), 0);  // no clip region left selected
    DeleteObject(clip);
    RenderPrintPage(RPP_CLEANUP);
    printJob.printerDC = nullptr;
    // The bitmap must be deselected before it is deleted, because GDI does not delete a bitmap
    // that is still selected into a context.
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

// The codes "&f" and "&p" must appear literally, not expanded. With a header the month title sits
// at y 0 and the header above it at a negative y; without one the title moves down and no text
// lies above 0.
TEST_F(RenderPageTest, HeaderAndFooterComeFromPageSetupAsTyped) {
  PageSetup("Header", "&f");
  PageSetup("Footer", "Page &p");
  const RecordedSheet banded = RecordSheet(Letter300Device(PRINT_PORTRAIT));
  const RecordedText* header = banded.Find("&f");
  const RecordedText* footer = banded.Find("Page &p");
  ASSERT_NE(header, nullptr);
  ASSERT_NE(footer, nullptr);
  EXPECT_LT(header->y, 0);
  EXPECT_GT(footer->y, 10000);
  ASSERT_NE(banded.Find("March  1993"), nullptr);
  EXPECT_EQ(banded.Find("March  1993")->y, 0);

  // Covers both ways of having no text: an entry that is empty and a key that is absent.
  PageSetup("Header", "");
  PageSetup("Footer", nullptr);
  const RecordedSheet bare = RecordSheet(Letter300Device(PRINT_PORTRAIT));
  ASSERT_NE(bare.Find("March  1993"), nullptr);
  EXPECT_GT(bare.Find("March  1993")->y, 0);
  for (const RecordedText& t : bare.texts) EXPECT_GE(t.y, 0) << t.text;
}

TEST_F(RenderPageTest, BandTextsKeepTheirLettersAndStayInsideTheArea) {
  // Page Setup stores its texts in Unicode; the sheet draws them in the code page.
  WritePrivateProfileStringW(L"Page Setup", L"Header", L"Caf\u00e9 \u00bd", WidePathOf(shell.profileFileName.data()).c_str());
  // Longer than the 127 characters that may be drawn, and wide enough to test the cut at the
  // sides.
  const std::string wide(200, 'W');
  PageSetup("Footer", wide.c_str());
  const RecordedSheet sheet = RecordSheet(Letter300Device(PRINT_PORTRAIT));
  // In code page 1252 the two accented and fraction characters are the single bytes E9 and BD, so
  // the expected string relies on that code page.
  EXPECT_EQ(sheet.Count("Caf\xe9 \xbd"), 1);
  // At most 127 characters, centred and cut at the sides of the area.
  EXPECT_EQ(sheet.Count(std::string(127, 'W')), 1);
  Job(PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, PRINT_SIZE_SMALL, PRINT_PORTRAIT, Date(1993, 3, 1));
  SheetBitmap page(Letter300Device(PRINT_PORTRAIT));
  // Draw must come before printGeometry is read below, or the margins would be those of the sheet
  // recorded earlier.
  page.Draw();
  const PrintGeometry& g = printGeometry;
  EXPECT_EQ(page.InkIn(0, 0, g.marginLeft, page.height()), 0);
  EXPECT_EQ(page.InkIn(g.marginLeft + g.areaWidth + 1, 0, page.width(), page.height()), 0);
  // Looks for the footer in the last 80 pixel rows of the area, so an empty band cannot pass the
  // two blank checks above.
  EXPECT_GT(page.InkIn(g.marginLeft, g.marginTop + g.areaHeight - 80, g.marginLeft + g.areaWidth,
                       g.marginTop + g.areaHeight), 1000);
}

TEST_F(RenderPageTest, MarginsThatLeaveNoPrintAreaDrawNothing) {
  struct Case {
    const char *left, *right, *top, *bottom;
    int usable;
  };
  // Letter paper is 8.5 by 11 inches. Side margins of 6 + 6 = 12 exceed both widths, and 5.5 + 5.5
  // = 11 leaves 0 in landscape and -2.5 in portrait, so zero and negative widths are both covered.
  const Case cases[] = {
      {"6", "6", "1", "1", 0},        // wider than either sheet
      {".75", ".75", "6", "6", 0},    // taller
      {"5.5", "5.5", "1", "1", 0},    // nothing left of a turned sheet, less than nothing upright
      {"abc", "1e400", " .5 ", "", 1},  // texts that are not numbers count as their defaults
  };
  for (const Case& c : cases) {
    PageSetup("Left", c.left);
    PageSetup("Right", c.right);
    PageSetup("Top", c.top);
    PageSetup("Bottom", c.bottom);
    for (int style : {PRINT_STYLE_DAY, PRINT_STYLE_WEEK, PRINT_STYLE_MONTH, PRINT_STYLE_YEAR}) {
      for (int orientation : {PRINT_PORTRAIT, PRINT_LANDSCAPE}) {
        Job(style, PRINT_FORMAT_SINGLE, PRINT_SIZE_FULL_PAGE, orientation, Date(1993, 1, 1));
        const RecordedSheet sheet = RecordSheet(Letter300Device(orientation));
        EXPECT_EQ(sheet.prepared, c.usable) << c.left << " " << c.top;
        // The comparison works in both directions: an unusable area must give no texts, and a
        // usable one must give some.
        EXPECT_EQ(sheet.texts.empty(), !c.usable);
        EXPECT_EQ(sheet.rectangles == 0, !c.usable);
      }
    }
  }
}

// Draws each combination twice, once recorded to count texts and rectangles and once as pixels to
// see where the ink falls.
TEST_F(RenderPageTest, EveryLayoutInEverySizeAndOrientationDrawsInsideItsArea) {
  struct Layout {
    int style, format, secondHalf;
    CalendarDate date;
  };
  // August 1992 starts on a Saturday, so with weeks from Sunday its 31 days need 6 + 31 = 37 cells
  // and a sixth row, the tallest month grid.
  const Layout layouts[] = {
      {PRINT_STYLE_DAY, PRINT_FORMAT_SINGLE, 0, Date(1993, 3, 5)},
      {PRINT_STYLE_WEEK, PRINT_FORMAT_SINGLE, 0, Date(1993, 2, 28)},
      {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, 0, Date(1993, 3, 1)},
      {PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, 1, Date(1993, 3, 1)},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, 0, Date(1992, 8, 1)},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, 0, Date(1992, 8, 1)},
      {PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, 1, Date(1992, 8, 1)},
      {PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, 0, Date(1993, 1, 1)},
  };
  // The three events fall within the day, week and month layouts above, so those sheets have event
  // text to draw.
  Add(Date(1993, 3, 5), 9, 0, "Dentist\tBring the card");
  Add(Date(1993, 3, 3), 9, 0, "Dentist");
  Add(Date(1992, 8, 12), 9, 0, "Dentist");
  for (int orientation : {PRINT_PORTRAIT, PRINT_LANDSCAPE}) {
    // Counting through the sizes relies on their constants being consecutive, from small to full
    // page.
    for (int size = PRINT_SIZE_SMALL; size <= PRINT_SIZE_FULL_PAGE; ++size) {
      for (const Layout& layout : layouts) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation << " size " << size << " style "
                                        << layout.style << " format " << layout.format << "/" << layout.secondHalf);
        Job(layout.style, layout.format, size, orientation, layout.date);
        const RecordedSheet sheet = RecordSheet(Letter300Device(orientation), layout.secondHalf);
        ASSERT_EQ(sheet.prepared, 1);
        // Of a double page the left half returns 1 - 0 = 1 and the right half 1 - 1 = 0; a single
        // page returns 0.
        EXPECT_EQ(sheet.result, layout.format == PRINT_FORMAT_DOUBLE ? 1 - layout.secondHalf : 0);
        EXPECT_GT(sheet.texts.size(), layout.style == PRINT_STYLE_DAY ? 5u : 10u);
        EXPECT_GE(sheet.rectangles, 2);
        SheetBitmap page(Letter300Device(orientation));
        ASSERT_EQ(page.Draw(layout.secondHalf), sheet.result);
        // Copied right after the draw, since the global changes with the next page.
        const PrintGeometry area = printGeometry;
        // Ink only inside the print area (the border lies on its edge).
        const int left = area.marginLeft, top = area.marginTop;
        const int right = left + area.areaWidth, bottom = top + area.areaHeight;
        // The four strips around the area must be blank. The clamps keep each strip on the bitmap
        // when the area reaches past the paper's edge.
        EXPECT_EQ(page.InkIn(0, 0, page.width(), std::max(0, top)), 0);
        EXPECT_EQ(page.InkIn(0, std::min(bottom, page.height()), page.width(), page.height()), 0);
        EXPECT_EQ(page.InkIn(0, 0, std::max(0, left), page.height()), 0);
        EXPECT_EQ(page.InkIn(std::min(right, page.width()), 0, page.width(), page.height()), 0);
        EXPECT_TRUE(page.Ink(left, (top + bottom) / 2));  // the border
        // Moving in by 2 pixels keeps the border out of the count, so the ink must come from the
        // contents.
        EXPECT_GT(page.InkIn(left + 2, top + 2, right - 2, bottom - 2), 1000);
      }
    }
  }
}

// Not a check: with VEXLO_PRINT_PICTURES naming a folder, saves one sheet of each
// layout there as a .bmp to look at.
TEST_F(RenderPageTest, SavesPicturesOfEachLayoutWhenAsked) {
  const char* folder = std::getenv("VEXLO_PRINT_PICTURES");
  // GTEST_SKIP returns from the test, so nothing below runs when the variable is unset or empty.
  if (!folder || !*folder) GTEST_SKIP() << "VEXLO_PRINT_PICTURES not set";
  // Spreads six events over the day: 9:00, 10:15, 11:30, 12:45, 13:00 and 14:15.
  for (int i = 0; i < 6; ++i) Add(Date(1993, 3, 3), 9 + i, 15 * (i % 4), "Event number " + std::to_string(i));
  Add(Date(1993, 3, 5), 8, 30, "Breakfast with the board of directors and their guests");
  Add(Date(1993, 3, 5), 10, 0, "Dentist\tBring the insurance card and the letter from the school");
  Add(Date(1993, 3, 5), 12, 15, "Lunch");
  Add(Date(1993, 3, 5), 16, 45, "Call the garage about the car");
  // Fills one day with 24 meetings a quarter of an hour apart, from 7:00 to 12:45, to show a
  // crowded cell.
  for (int i = 0; i < 24; ++i) Add(Date(1993, 3, 17), 7 + i / 4, (i % 4) * 15, "Meeting " + std::to_string(i));
  Add(Date(1993, 3, 2), 14, 0, "Lunch");
  Add(Date(1993, 3, 4), 11, 30, "Quarterly planning meeting with sales");
  // The name becomes the file name without its extension, so it must differ for each entry or one
  // picture replaces another.
  struct Picture {
    const char* name;
    int style, format, size, orientation, secondHalf;
    CalendarDate date;
  };
  const Picture pictures[] = {
      {"print-day", PRINT_STYLE_DAY, PRINT_FORMAT_SINGLE, PRINT_SIZE_MEDIUM, PRINT_PORTRAIT, 0, Date(1993, 3, 5)},
      {"print-week", PRINT_STYLE_WEEK, PRINT_FORMAT_SINGLE, PRINT_SIZE_LARGE, PRINT_LANDSCAPE, 0, Date(1993, 2, 28)},
      {"print-week-left", PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, PRINT_SIZE_MEDIUM, PRINT_PORTRAIT, 0, Date(1993, 3, 1)},
      {"print-week-right", PRINT_STYLE_WEEK, PRINT_FORMAT_DOUBLE, PRINT_SIZE_MEDIUM, PRINT_PORTRAIT, 1, Date(1993, 3, 1)},
      {"print-month", PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, PRINT_SIZE_FULL_PAGE, PRINT_LANDSCAPE, 0, Date(1993, 3, 1)},
      {"print-month-left", PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, PRINT_SIZE_LARGE, PRINT_PORTRAIT, 0, Date(1993, 3, 1)},
      {"print-month-right", PRINT_STYLE_MONTH, PRINT_FORMAT_DOUBLE, PRINT_SIZE_LARGE, PRINT_PORTRAIT, 1, Date(1993, 3, 1)},
      {"print-year", PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, PRINT_SIZE_LARGE, PRINT_PORTRAIT, 0, Date(1993, 1, 1)},
      {"print-month-small", PRINT_STYLE_MONTH, PRINT_FORMAT_SINGLE, PRINT_SIZE_SMALL, PRINT_PORTRAIT, 0, Date(1993, 3, 1)},
      {"print-week-small", PRINT_STYLE_WEEK, PRINT_FORMAT_SINGLE, PRINT_SIZE_SMALL, PRINT_LANDSCAPE, 0, Date(1993, 2, 28)},
      {"print-day-small", PRINT_STYLE_DAY, PRINT_FORMAT_SINGLE, PRINT_SIZE_SMALL, PRINT_PORTRAIT, 0, Date(1993, 3, 5)},
      {"print-year-landscape", PRINT_STYLE_YEAR, PRINT_FORMAT_SINGLE, PRINT_SIZE_LARGE, PRINT_LANDSCAPE, 0, Date(1993, 1, 1)},
  };
  for (const Picture& p : pictures) {
    Job(p.style, p.format, p.size, p.orientation, p.date);
    SheetBitmap page(Letter300Device(p.orientation));
    // Both 0 and 1 are good results here, as left halves return 1. A negative result stops the
    // test, while a failed save below still lets the remaining pictures be written.
    ASSERT_GE(page.Draw(p.secondHalf), 0);
    EXPECT_TRUE(page.Save(std::string(folder) + "\\" + p.name + ".bmp"));
  }
}
