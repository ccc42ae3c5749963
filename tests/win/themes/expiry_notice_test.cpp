// The expiry notices of a theme pack: when each is due, the text filled from the pack's
// format, and the notice dialog itself with the sample pack whose content ends with
// July 1993, closed by a helper thread that reads what it shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "base/pending_message.h"
#include "base/shell_state.h"
#include "calendar/day_number.h"
#include "resources/caldesk_ids.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "themes/expiry_notice.h"

namespace {

// Takes day and month counted from 1 and stores them from 0. The trip through the day number makes
// the result what DayNumberToDate writes for that day, not just the three fields set here.
CalendarDate Date(int day, int month, int year) {
  CalendarDate date{};
  date.day = static_cast<int16_t>(day - 1);
  date.month = static_cast<int16_t>(month - 1);
  date.year = static_cast<int16_t>(year);
  DayNumberToDate(DateToDayNumber(&date), &date);
  return date;
}

TEST(ExpiryNoticeRules, TheEndTextGivesYearAndMonth) {
  struct Case {
    const char* text;
    int ok, year, month;
  };
  // The month is counted from 0, so 11 is accepted and 12 refused. Only the first six characters
  // count: "19931199" gives 1993 and 11 whatever follows, while a short text, a leading blank or
  // letters in the month are refused.
  const Case cases[] = {
      {"19930700", 1, 1993, 7}, {"199307", 1, 1993, 7}, {"19931199", 1, 1993, 11}, {"20000000", 1, 2000, 0},
      {"199312", 0, 0, 0},      {"19937", 0, 0, 0},     {"", 0, 0, 0},           {"1993ab00", 0, 0, 0},
      {" 199307", 0, 0, 0},
  };
  for (const Case& c : cases) {
    int year = 0, month = 0;
    EXPECT_EQ(c.ok, ParseContentEnd(c.text, &year, &month)) << c.text;
    if (c.ok) {
      EXPECT_EQ(c.year, year) << c.text;
      EXPECT_EQ(c.month, month) << c.text;
    }
  }
  // A null text is refused before the null results could be written.
  EXPECT_EQ(0, ParseContentEnd(nullptr, nullptr, nullptr));
}

// The cases move today two months ahead, then one, and expect a notice once the moved date reaches
// the end month and its key is not yet seen. The two-month notice goes first: on 10 July 1993 with
// neither seen it is the one due, although one month ahead is already 10 August.
TEST(ExpiryNoticeRules, EachNoticeFallsDueByTodayAndItsKey) {
  struct Case {
    CalendarDate today;
    int seenTwo, seenOne;
    int due;
  };
  // Content ending with July 1993: the end month is August 1993.
  const Case cases[] = {
      {Date(15, 6, 1993), 0, 0, NOTICE_TWO_MONTHS},  // T = 15 August 1993
      {Date(20, 6, 1993), 1, 0, NOTICE_NONE},        // today + 1 month is July
      {Date(1, 7, 1993), 1, 0, NOTICE_ONE_MONTH},
      {Date(1, 7, 1993), 1, 1, NOTICE_NONE},
      {Date(10, 7, 1993), 0, 0, NOTICE_TWO_MONTHS},
      {Date(10, 7, 1993), 1, 0, NOTICE_ONE_MONTH},
      {Date(31, 5, 1993), 0, 0, NOTICE_NONE},        // T = 31 July
      {Date(1, 5, 1993), 0, 0, NOTICE_NONE},
      {Date(15, 9, 1993), 0, 0, NOTICE_TWO_MONTHS},  // after the end: still once each
      {Date(15, 9, 1993), 1, 0, NOTICE_ONE_MONTH},
      {Date(15, 9, 1993), 1, 1, NOTICE_NONE},
      {Date(31, 12, 1992), 0, 0, NOTICE_NONE},       // T = 28 February 1993
      {Date(15, 6, 1994), 0, 0, NOTICE_TWO_MONTHS},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.due, ExpiryNoticeDue(c.today, 1993, 7, c.seenTwo, c.seenOne))
        << c.today.day + 1 << "/" << c.today.month + 1 << "/" << c.today.year << " keys " << c.seenTwo << c.seenOne;
  }
  // An end in January: the months before it lie in the year before.
  EXPECT_EQ(NOTICE_TWO_MONTHS, ExpiryNoticeDue(Date(1, 11, 1993), 1994, 0, 0, 0));
  // Two months after 31 October is 31 December 1993, still short of the end; 1 November reaches 1
  // January 1994.
  EXPECT_EQ(NOTICE_NONE, ExpiryNoticeDue(Date(31, 10, 1993), 1994, 0, 0, 0));
}

TEST(ExpiryNoticeRules, TheFormatTakesTheMonthNameThenTheYearAndNothingElse) {
  struct Case {
    const char* format;
    int ok;
    const char* text;
  };
  // A format may hold one %s and then one %d, or leave out the later ones; "%%" stands for a
  // percent sign. Another order, a repeat or any other conversion is refused.
  const Case cases[] = {
      {"Ends with %s 1, %d.", 1, "Ends with August 1, 1993."},
      {"%s%d", 1, "August1993"},
      {"100%% off until %s %d", 1, "100% off until August 1993"},
      {"No conversions", 1, "No conversions"},
      {"Only %s", 1, "Only August"},
      {"%d before %s", 0, ""},
      {"%s and %s", 0, ""},
      {"%s %d %d", 0, ""},
      {"%s %x", 0, ""},
      {"%s %ld", 0, ""},
      {"trailing %", 0, ""},
  };
  for (const Case& c : cases) {
    // Filled beforehand so that a refused format must be seen to empty the buffer, not merely
    // leave it alone.
    char out[64] = "untouched";
    EXPECT_EQ(c.ok, FillNoticeText(c.format, "August", 1993, out, sizeof out)) << c.format;
    EXPECT_STREQ(c.text, out) << c.format;
  }
  // "August 1993" needs 12 bytes with its terminator. The result must be empty, not a text cut to
  // 7 characters.
  char small[8] = {};
  EXPECT_EQ(0, FillNoticeText("%s %d", "August", 1993, small, sizeof small)) << "a text that does not fit";
  EXPECT_STREQ("", small);
}

// What one notice showed, in its client coordinates.
struct SeenNotice {
  std::string caption, text;
  RECT client{}, textBox{}, okBox{};
};

// Closes each notice of this thread with the next answer (IDOK or IDCANCEL) after
// reading it.
class NoticeCloser {
 public:
  // The thread id is taken here, on the constructing thread, so the notices must be shown by the
  // thread that made the closer.
  explicit NoticeCloser(std::vector<int> answers)
      : answers_(std::move(answers)), threadId_(GetCurrentThreadId()), thread_([this] { Watch(); }) {}
  // The join waits for the current pass and its sleep to end, so the members outlive their last
  // use by Watch.
  ~NoticeCloser() {
    stop_ = true;
    thread_.join();
  }
  // Returns a copy under the lock, since Watch may still be adding notices.
  std::vector<SeenNotice> Seen() {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  // A modal notice keeps the test's own thread busy, so this second thread looks for it every 20
  // ms.
  void Watch() {
    while (!stop_) {
      EnumThreadWindows(threadId_, Visit, reinterpret_cast<LPARAM>(this));
      Sleep(20);
    }
  }
  static RECT ChildBox(HWND dialog, int id) {
    HWND child = GetDlgItem(dialog, id);
    RECT box{};
    GetWindowRect(child, &box);
    // GetWindowRect gives screen coordinates; the rectangle is converted as two points, its top
    // left and bottom right corners.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&box), 2);
    return box;
  }
  static BOOL CALLBACK Visit(HWND window, LPARAM data) {
    auto* self = reinterpret_cast<NoticeCloser*>(data);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    // #32770 is the window class of standard dialogs. Returning TRUE goes on to the thread's next
    // window.
    if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
    std::lock_guard<std::mutex> lock(self->mutex_);
    // A notice already answered can still be open on the next pass; without this list it would be
    // recorded twice.
    for (HWND done : self->handled_) {
      if (done == window) return TRUE;
    }
    self->handled_.push_back(window);
    SeenNotice notice;
    char text[512] = {};
    GetWindowTextA(window, text, sizeof text);
    notice.caption = text;
    GetDlgItemTextA(window, IDC_NOTICE_TEXT, text, sizeof text);
    notice.text = text;
    GetClientRect(window, &notice.client);
    notice.textBox = ChildBox(window, IDC_NOTICE_TEXT);
    notice.okBox = ChildBox(window, IDOK);
    const size_t index = self->seen_.size();
    self->seen_.push_back(notice);
    // Notices beyond the given answers get IDCANCEL, so an unexpected one is still closed and
    // counted instead of holding up the test.
    const int answer = index < self->answers_.size() ? self->answers_[index] : IDCANCEL;
    // Posted rather than sent, so this thread does not wait for the dialog to act on it while
    // holding the mutex.
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    return TRUE;
  }

  std::vector<int> answers_;
  DWORD threadId_;
  std::vector<SeenNotice> seen_;
  std::vector<HWND> handled_;
  std::mutex mutex_;
  std::atomic<bool> stop_{false};
  // Declared last because members are constructed in order: Watch starts at once and uses the ones
  // above.
  std::thread thread_;
};

// Each test gets an empty folder for its profile, so no reminder key exists until a notice writes
// it. The profile name is shared shell state and is put back afterwards.
class ExpiryNoticeTest : public testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything can fail, because TearDown runs even when the assertion below ends
    // SetUp.
    saved_ = shell.profileFileName;
    std::snprintf(shell.profileFileName.data(), shell.profileFileName.size(), "%s", folder_.File("vexlo.ini").c_str());
    pack_ = LoadLibraryA((RunnerFolder() + "\\sample_ending.dll").c_str());
    ASSERT_NE(nullptr, pack_);
  }
  void TearDown() override {
    if (pack_) FreeLibrary(pack_);
    shell.profileFileName = saved_;
    ClearPendingMessage();
  }
  std::string Key(const char* key) {
    char value[16] = {};
    // The default text lets a test tell a missing key from one that was written.
    GetPrivateProfileStringA("Ending", key, "(none)", value, sizeof value, shell.profileFileName.data());
    return value;
  }
  // Starts on day/month/year and closes whatever notice shows with answer.
  std::vector<SeenNotice> StartOn(int day, int month, int year, int answer = IDOK) {
    // The closer must be watching before the check starts, since the check may stay inside the
    // notice until something closes it.
    NoticeCloser closer({answer});
    CalendarDate date = Date(day, month, year);
    CheckExpiryNoticesOn(pack_, "Ending", DateToDayNumber(&date));
    return closer.Seen();
  }

  TempFolder folder_;
  HINSTANCE pack_ = nullptr;
  std::array<char, kProfilePathCapacity> saved_{};
};

TEST_F(ExpiryNoticeTest, EachNoticeIsShownOnceAndRecorded) {
  struct Step {
    int day, month, year;
    size_t shown;
    const char* reminder1;
    const char* reminder2;
  };
  // The steps share one profile, so each depends on the keys left by those before it. On 15 June
  // two months ahead is 15 August and the first notice shows; on 20 June its key is set and one
  // month ahead is only 20 July; on 1 July one month ahead is 1 August and the second shows.
  const Step steps[] = {
      {15, 5, 1993, 0, "(none)", "(none)"},  // two months ahead is July: nothing yet
      {15, 6, 1993, 1, "1", "(none)"},
      {20, 6, 1993, 0, "1", "(none)"},
      {1, 7, 1993, 1, "1", "1"},
      {2, 7, 1993, 0, "1", "1"},
      {15, 9, 1993, 0, "1", "1"},
  };
  for (const Step& s : steps) {
    const std::vector<SeenNotice> seen = StartOn(s.day, s.month, s.year);
    EXPECT_EQ(s.shown, seen.size()) << s.day << "/" << s.month;
    EXPECT_EQ(s.reminder1, Key("Reminder1")) << s.day << "/" << s.month;
    EXPECT_EQ(s.reminder2, Key("Reminder2")) << s.day << "/" << s.month;
    if (!seen.empty()) {
      EXPECT_EQ("sample_ending notice", seen[0].caption);
      EXPECT_EQ("Pictures of sample_ending end with August 1, 1993.", seen[0].text);
    }
  }
}

TEST_F(ExpiryNoticeTest, AfterTheEndBothNoticesFollowAtTwoStartsAndEscRecordsToo) {
  // Both notices are overdue in October, yet one start shows just one of them; the same date again
  // brings the other.
  EXPECT_EQ(1u, StartOn(10, 10, 1993, IDCANCEL).size());
  EXPECT_EQ("1", Key("Reminder1"));
  EXPECT_EQ("(none)", Key("Reminder2"));
  EXPECT_EQ(1u, StartOn(10, 10, 1993, IDCANCEL).size());
  EXPECT_EQ("1", Key("Reminder2"));
  EXPECT_EQ(0u, StartOn(10, 10, 1993).size());
}

TEST_F(ExpiryNoticeTest, TheNoticeLaysItselfOutRoundPictureAndText) {
  const std::vector<SeenNotice> seen = StartOn(15, 6, 1993);
  // Stops here when no notice was seen, as the next line reads the first entry.
  ASSERT_EQ(1u, seen.size());
  const SeenNotice& n = seen[0];
  // The sample picture is 24 x 16; the text sits 16 pixels right of it, the button 16
  // pixels below the taller of the two, centred; 16-pixel margins all round.
  constexpr int kPictureWidth = 24, kPictureHeight = 16;
  // 16 of margin, 24 of picture and 16 of gap put the text at 56.
  EXPECT_EQ(kPictureWidth + 32, n.textBox.left);
  EXPECT_EQ(16, n.textBox.top);
  const int textWidth = n.textBox.right - n.textBox.left;
  const int textHeight = n.textBox.bottom - n.textBox.top;
  EXPECT_GT(textWidth, 0);
  // The 48 is three times 16: left margin, gap and right margin.
  EXPECT_EQ(kPictureWidth + textWidth + 48, n.client.right);
  const int tallest = std::max(textHeight, kPictureHeight);
  // 16 of margin above and 16 of gap below. With a text 13 high the picture's 16 is the taller,
  // and the button starts at 48.
  EXPECT_EQ(tallest + 32, n.okBox.top);
  EXPECT_EQ(n.client.bottom - 16, n.okBox.bottom);
  const int okWidth = n.okBox.right - n.okBox.left;
  EXPECT_EQ((n.client.right - okWidth) / 2, n.okBox.left);
}

TEST_F(ExpiryNoticeTest, APackWithoutTheNoticesTextsShowsNothingAndWritesNoKey) {
  // The runner's own module has no notice caption, text or picture.
  NoticeCloser closer({});
  // The result 0 says that no notice was shown; the closer is there so that one shown by mistake
  // could not block the run.
  EXPECT_EQ(0, ShowExpiryNotice(GetModuleHandleA(nullptr), 1993, 7));
  EXPECT_TRUE(closer.Seen().empty());
  EXPECT_EQ(MSG_NONE, PendingMessageId()) << "ends silently";
}

}  // namespace
