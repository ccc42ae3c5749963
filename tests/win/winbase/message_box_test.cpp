/*
 * Checks that a reported pending message comes up as a real Windows message box with the expected
 * text, owner and buttons. ReportPendingMessage does not return while its box is open, so a test
 * that expects a box first starts a BoxCloser on a second thread. That helper finds the box,
 * copies what it shows into a FoundBox and posts OK, which lets the report return; the test then
 * takes the copy from Result(). The fixture installs the reporter and clears the pending message
 * before a test, and takes the reporter out again afterwards.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

#include "winbase/message_box_reporter.h"
#include "base/pending_message.h"
#include "base/string_source.h"

namespace {

struct FoundBox {
  HWND box = nullptr;
  HWND owner = nullptr;
  std::string caption;
  std::string text;
  bool hasCancel = false;
  bool hasIcon = false;
};

// EnumThreadWindows callback: TRUE goes on to the next window, FALSE stops at the first match. The
// FoundBox behind data is written only on a match, so a null box field afterwards means that
// nothing was found.
BOOL CALLBACK FindErrorBox(HWND window, LPARAM data) {
  char caption[64] = {};
  GetWindowTextA(window, caption, sizeof caption);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  // "#32770" is the system's window class for dialogs, message boxes included.
  if (std::string(className) != "#32770" || std::string(caption) != "Error") return TRUE;
  auto* found = reinterpret_cast<FoundBox*>(data);
  found->box = window;
  found->owner = GetWindow(window, GW_OWNER);
  found->caption = caption;
  char text[kPendingTextCapacity + 1] = {};
  // 0xFFFF is the control id of a message box's text.
  GetDlgItemTextA(window, 0xFFFF, text, sizeof text);
  found->text = text;
  found->hasCancel = GetDlgItem(window, IDCANCEL) != nullptr &&
                     IsWindowVisible(GetDlgItem(window, IDCANCEL));
  HWND icon = GetDlgItem(window, 1088);
  // An icon control that is hidden, or that holds no icon handle, does not count as an icon.
  found->hasIcon = icon && IsWindowVisible(icon) &&
                   SendMessageA(icon, STM_GETICON, 0, 0) != 0;
  return FALSE;
}

// Waits on a helper thread for a box captioned "Error" of the test's thread, reads it,
// and presses its OK button.
class BoxCloser {
 public:
  explicit BoxCloser(DWORD threadId)
      : thread_([this, threadId] {
          // Gives up after 500 rounds of 10 ms, about five seconds, leaving found_.box null for
          // the test to report.
          for (int i = 0; i < 500 && !found_.box; ++i) {
            EnumThreadWindows(threadId, FindErrorBox, reinterpret_cast<LPARAM>(&found_));
            if (!found_.box) Sleep(10);
          }
          // Posted, not sent, so the helper can end without waiting for the test's thread to
          // handle the command.
          if (found_.box) PostMessageA(found_.box, WM_COMMAND, IDOK, 0);
        }) {}
  ~BoxCloser() {
    // Result() may have joined already, and joining again would throw; destroying a thread still
    // joinable would end the process.
    if (thread_.joinable()) thread_.join();
  }
  // Call once only, since a second join throws. The join also ensures that the helper has finished
  // writing found_ before the test reads it.
  const FoundBox& Result() {
    thread_.join();
    return found_;
  }

 private:
  // Must stay declared before thread_: members are initialised in this order, and the thread uses
  // found_ as soon as it starts.
  FoundBox found_;
  std::thread thread_;
};

class MessageBoxReporterTest : public testing::Test {
 protected:
  void SetUp() override {
    InstallMessageBoxReporter();
    SetMessageOwnerWindow(nullptr);
    EnableMessageReports(1);
    ClearPendingMessage();
  }
  void TearDown() override {
    ClearPendingMessage();
    InstallMessageReporter(nullptr);
  }
};

TEST_F(MessageBoxReporterTest, ShowsTheTextInABoxCaptionedError) {
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  BoxCloser closer(GetCurrentThreadId());
  EXPECT_EQ(1, ReportPendingMessage());
  const FoundBox& box = closer.Result();
  ASSERT_NE(nullptr, box.box) << "no message box captioned Error appeared";
  EXPECT_EQ("Insufficient memory.", box.text);
  EXPECT_FALSE(box.hasCancel);
  EXPECT_FALSE(box.hasIcon);
  EXPECT_EQ(MSG_NONE, PendingMessageId());
}

TEST_F(MessageBoxReporterTest, OwnedThroughTheMainWindow) {
  HWND owner = CreateWindowA("STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, owner);
  SetMessageOwnerWindow(owner);
  SetPendingMessage(MSG_INSUFFICIENT_MEMORY);
  BoxCloser closer(GetCurrentThreadId());
  EXPECT_EQ(1, ReportPendingMessage());
  const FoundBox& box = closer.Result();
  ASSERT_NE(nullptr, box.box);
  EXPECT_EQ(owner, box.owner);
  // The reporter must not keep a handle to a window that is about to be destroyed.
  SetMessageOwnerWindow(nullptr);
  DestroyWindow(owner);
}

// A message with two of the longest paths keeps its last words in the box.
TEST_F(MessageBoxReporterTest, TheBoxShowsAWholeMessageWithLongPaths) {
  // Both paths come to 1023 characters: 8 + 1011 + 4 here, and 3 + 1017 + 3 for the next.
  const std::string temp = "C:\\TEMP\\" + std::string(1011, 't') + ".tmp";
  const std::string path = "C:\\" + std::string(1017, 'p') + ".ce";
  const char* format = LookupString(4137);
  ASSERT_NE(nullptr, format);
  SetPendingMessage(4137, temp.c_str(), path.c_str());
  const std::string expected = PendingMessageText();
  // The 4 stands for the two placeholders of two characters that the paths replace; a shorter
  // result would mean that the pending text itself had been cut.
  ASSERT_EQ(std::strlen(format) - 4 + temp.size() + path.size(), expected.size());
  BoxCloser closer(GetCurrentThreadId());
  EXPECT_EQ(1, ReportPendingMessage());
  const FoundBox& box = closer.Result();
  ASSERT_NE(nullptr, box.box);
  EXPECT_EQ(expected, box.text);
  const std::string ending = "\"\n\ncannot be opened.";
  ASSERT_GE(box.text.size(), ending.size());
  EXPECT_EQ(ending, box.text.substr(box.text.size() - ending.size()));
}

TEST_F(MessageBoxReporterTest, SilentMessagesShowNoBox) {
  for (uint16_t id : {MSG_CANCELLED, MSG_NONE, uint16_t{0xF000}}) {
    SetPendingMessage(id);
    EXPECT_EQ(0, ReportPendingMessage()) << id;
  }
  FoundBox found;
  EnumThreadWindows(GetCurrentThreadId(), FindErrorBox, reinterpret_cast<LPARAM>(&found));
  EXPECT_EQ(nullptr, found.box);
}

}  // namespace
