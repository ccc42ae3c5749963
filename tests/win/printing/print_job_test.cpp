// The job loop against printers that fail in the middle, the user's Cancel in the
// "Printing..." dialog, and real jobs on the runner's PDF printer.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "calendar/day_number.h"
#include "print_fixture.h"
#include "printing/print_job.h"
#include "printing/print_run.h"
#include "printing/printer_access.h"
#include "resources/caldesk_ids.h"
#include "winbase/shell_windows.h"

namespace {

// A printer that records the calls of the job and fails the chosen one.
struct FakePrinter {
  std::vector<std::string> calls;
  int failStartPageAt = -1, failEndPageAt = -1;
  bool failStartDoc = false, failEndDoc = false;
  int cancelAtPage = -1;  // the user presses Cancel while this page is out
  int startPages = 0, endPages = 0;
};
FakePrinter* fake = nullptr;

PrintDeviceCalls FakeCalls() {
  PrintDeviceCalls calls;
  calls.startDoc = [](HDC, const DOCINFOW* info) -> int WINAPI {
    fake->calls.push_back("StartDoc");
    EXPECT_STREQ(L"Vexlo Datebook", info->lpszDocName);
    return fake->failStartDoc ? SP_ERROR : 7;
  };
  calls.startPage = [](HDC) -> int WINAPI {
    fake->calls.push_back("StartPage");
    return fake->startPages++ == fake->failStartPageAt ? SP_ERROR : 1;
  };
  calls.endPage = [](HDC) -> int WINAPI {
    fake->calls.push_back("EndPage");
    if (fake->endPages == fake->cancelAtPage && printJob.abortDialog)
      PostMessageW(GetDlgItem(printJob.abortDialog, IDCANCEL), BM_CLICK, 0, 0);
    // The disk filled up under the spooler.
    return fake->endPages++ == fake->failEndPageAt ? SP_OUTOFDISK : 1;
  };
  calls.endDoc = [](HDC) -> int WINAPI {
    fake->calls.push_back("EndDoc");
    return fake->failEndDoc ? SP_ERROR : 1;
  };
  calls.abortDoc = [](HDC) -> int WINAPI {
    fake->calls.push_back("AbortDoc");
    return 1;
  };
  return calls;
}

CalendarDate Date(int day, int month, int year) {
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  DayNumberToDate(DateToDayNumber(&date), &date);
  return date;
}

std::vector<std::string> Pages(int n) {
  std::vector<std::string> calls;
  for (int i = 0; i < n; ++i) {
    calls.push_back("StartPage");
    calls.push_back("EndPage");
  }
  return calls;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class PrintJobTest : public testing::Test {
 protected:
  void SetUp() override {
    savedJob_ = printJob;
    savedCalls_ = printDeviceCalls;
    savedMain_ = shellWindows.mainWindow;
    // A main window stand-in that the job disables and enables again.
    shellWindows.mainWindow = CreateWindowExA(0, "STATIC", "Vexlo Datebook", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    printJob.style = PRINT_STYLE_DAY;
    printJob.format = PRINT_FORMAT_SINGLE;
    printJob.size = PRINT_SIZE_MEDIUM;
    printJob.copies = 1;
    printJob.firstDate = Date(1, 3, 1993);
    printJob.periodCount = 3;
    printJob.periodStep = 1;
  }
  void TearDown() override {
    DestroyWindow(shellWindows.mainWindow);
    shellWindows.mainWindow = savedMain_;
    printDeviceCalls = savedCalls_;
    printJob = savedJob_;
    fake = nullptr;
  }

  // Runs the job on a metafile with the fake printer's calls; checks that nothing of the
  // job is left open however it ended.
  PrintJobEnd RunOnFake(FakePrinter& printer) {
    fake = &printer;
    printDeviceCalls = FakeCalls();
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(nullptr, dc);
    const PrintJobEnd end = RunPrintJobOn(dc);
    EXPECT_EQ(0u, GetObjectType(dc)) << "the device context is still there";
    EXPECT_EQ(nullptr, printJob.printerDC);
    EXPECT_EQ(nullptr, printJob.abortDialog);
    EXPECT_EQ(nullptr, FindWindowA("#32770", "Print"));
    EXPECT_TRUE(IsWindowEnabled(shellWindows.mainWindow));
    return end;
  }

  ShownMessages shown_;
  PrintJob savedJob_;
  PrintDeviceCalls savedCalls_;
  HWND savedMain_ = nullptr;
};

}  // namespace

TEST_F(PrintJobTest, FailuresEndTheJobWithTheirMessage) {
  struct Case {
    const char* what;
    FakePrinter printer;
    PrintJobEnd end;
    std::vector<std::string> calls;
    const char* message;
  };
  auto failing = [](int startPageAt, int endPageAt, bool startDoc, bool endDoc) {
    FakePrinter p;
    p.failStartPageAt = startPageAt;
    p.failEndPageAt = endPageAt;
    p.failStartDoc = startDoc;
    p.failEndDoc = endDoc;
    return p;
  };
  const Case cases[] = {
      {"all well", failing(-1, -1, false, false), PrintJobEnd::kPrinted,
       Join(Join({"StartDoc"}, Pages(3)), {"EndDoc"}), nullptr},
      {"StartDoc fails", failing(-1, -1, true, false), PrintJobEnd::kFailed, {"StartDoc"}, "Cannot print."},
      {"second StartPage fails", failing(1, -1, false, false), PrintJobEnd::kFailed,
       Join(Join({"StartDoc"}, Pages(1)), {"StartPage", "AbortDoc"}), "Cannot print."},
      {"third EndPage fails", failing(-1, 2, false, false), PrintJobEnd::kFailed,
       Join(Join({"StartDoc"}, Pages(3)), {"AbortDoc"}), "Insufficient disk space."},
      {"EndDoc fails (the queue is gone)", failing(-1, -1, false, true), PrintJobEnd::kFailed,
       Join(Join({"StartDoc"}, Pages(3)), {"EndDoc"}), "Cannot print."},
  };
  for (const Case& c : cases) {
    ShownMessages::texts().clear();
    FakePrinter printer = c.printer;
    EXPECT_EQ(c.end, RunOnFake(printer)) << c.what;
    EXPECT_EQ(c.calls, printer.calls) << c.what;
    if (c.message) {
      ASSERT_EQ(1u, ShownMessages::texts().size()) << c.what;
      EXPECT_EQ(c.message, ShownMessages::texts()[0]) << c.what;
    } else {
      EXPECT_TRUE(ShownMessages::texts().empty()) << c.what;
    }
  }
}

TEST_F(PrintJobTest, CancelInThePrintingDialogThrowsTheDocumentAway) {
  FakePrinter printer;
  printer.cancelAtPage = 1;
  printJob.copies = 2;
  EXPECT_EQ(PrintJobEnd::kCancelled, RunOnFake(printer));
  EXPECT_EQ(Join(Join({"StartDoc"}, Pages(2)), {"AbortDoc"}), printer.calls);
  EXPECT_TRUE(ShownMessages::texts().empty());
}

TEST_F(PrintJobTest, ThePrintingDialogDisablesTheMainWindowWhileTheJobRuns) {
  static bool disabledDuringJob = false;
  static std::string caption;
  FakePrinter printer;
  fake = &printer;
  printDeviceCalls = FakeCalls();
  printDeviceCalls.startPage = [](HDC) -> int WINAPI {
    disabledDuringJob = !IsWindowEnabled(shellWindows.mainWindow);
    char text[64] = {};
    GetWindowTextA(printJob.abortDialog, text, sizeof text);
    caption = text;
    return 1;
  };
  HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(PrintJobEnd::kPrinted, RunPrintJobOn(dc));
  EXPECT_TRUE(disabledDuringJob);
  EXPECT_EQ("Print", caption);
  EXPECT_TRUE(IsWindowEnabled(shellWindows.mainWindow));
}

// The real PDF printer: a job lands as one PDF; a cancelled one lands nothing.
TEST_F(PrintJobTest, OnThePdfPrinterAJobLandsAndACancelledOneDoesNot) {
  const std::string folder = PdfFolder();
  if (folder.empty()) GTEST_SKIP() << "no print queue (VEXLO_PDF_OUT)";
  WinIniGuard winIni;
  winIni.SetDevice(kPdfDevice);
  for (const std::string& old : PdfFiles(folder)) DeleteFileA(old.c_str());

  static int cancelAt = -1;
  static int pages = 0;
  printDeviceCalls = PrintDeviceCalls{};
  printDeviceCalls.endPage = [](HDC dc) -> int WINAPI {
    if (pages++ == cancelAt && printJob.abortDialog)
      PostMessageW(GetDlgItem(printJob.abortDialog, IDCANCEL), BM_CLICK, 0, 0);
    return EndPage(dc);
  };
  cancelAt = 0;
  pages = 0;
  RunPrintJob();
  cancelAt = -1;
  pages = 0;
  RunPrintJob();
  EXPECT_EQ(3, pages);
  EXPECT_TRUE(ShownMessages::texts().empty());
  // The queue turns the job into a PDF a moment after the document ends.
  std::vector<std::string> pdfs;
  for (int i = 0; i < 100 && pdfs.empty(); ++i) {
    Sleep(100);
    pdfs = PdfFiles(folder);
  }
  Sleep(1000);
  pdfs = PdfFiles(folder);
  EXPECT_EQ(1u, pdfs.size()) << "the cancelled job printed too";
  for (const std::string& pdf : pdfs) DeleteFileA(pdf.c_str());
}

// A printer whose queue has gone from CUPS since WIN.INI named it: the job ends with a
// message, its device context is deleted and the program goes on.
TEST_F(PrintJobTest, AQueueThatIsGoneEndsTheJobWithAMessage) {
  if (PdfFolder().empty()) GTEST_SKIP() << "no print queue (VEXLO_PDF_OUT)";
  WinIniGuard winIni;
  winIni.SetDevice("PDF,wineps.drv,CUPS:VexloGoneQueue");
  printDeviceCalls = PrintDeviceCalls{};
  HDC dc = CreatePrinterDC();
  ASSERT_NE(nullptr, dc);  // the driver makes the context; the queue is missed when the job goes out
  EXPECT_EQ(PrintJobEnd::kFailed, RunPrintJobOn(dc));
  EXPECT_EQ(0u, GetObjectType(dc));
  ASSERT_EQ(1u, ShownMessages::texts().size());
  EXPECT_EQ("Cannot print.", ShownMessages::texts()[0]);
  EXPECT_TRUE(IsWindowEnabled(shellWindows.mainWindow));
}
