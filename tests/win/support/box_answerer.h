#pragma once
// Answers the message boxes and dialogs that a test's own thread opens, the way a user
// would: a helper thread finds each new dialog window, records its caption and text,
// and presses the next button of the script (IDCANCEL once the script is used up).
#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenBox {
  std::string caption;
  std::string text;
  int answer = 0;
};

class BoxAnswerer {
 public:
  explicit BoxAnswerer(std::vector<int> answers, DWORD threadId = GetCurrentThreadId());
  ~BoxAnswerer();
  BoxAnswerer(const BoxAnswerer&) = delete;
  BoxAnswerer& operator=(const BoxAnswerer&) = delete;

  std::vector<SeenBox> Seen();

 private:
  void Watch(DWORD threadId);
  static BOOL CALLBACK Visit(HWND window, LPARAM self);

  std::vector<int> answers_;
  std::vector<SeenBox> seen_;
  std::vector<HWND> handled_;
  std::mutex mutex_;
  volatile bool stop_ = false;
  std::thread thread_;
};
