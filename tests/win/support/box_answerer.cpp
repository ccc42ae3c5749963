/*
 * Answers dialogs from a helper thread while the test's thread is blocked inside them. Watch looks
 * through that thread's windows every 20 ms, Visit records and answers each new dialog, and Seen
 * returns a copy of the record. The mutex guards the record, and the destructor stops and joins
 * the thread.
 */
#include "support/box_answerer.h"

#include <algorithm>

#include "support/window_text.h"

BoxAnswerer::BoxAnswerer(std::vector<int> answers, DWORD threadId)
    : answers_(std::move(answers)), thread_([this, threadId] { Watch(threadId); }) {}

BoxAnswerer::~BoxAnswerer() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

std::vector<SeenBox> BoxAnswerer::Seen() {
  std::lock_guard<std::mutex> lock(mutex_);
  return seen_;
}

void BoxAnswerer::Watch(DWORD threadId) {
  while (!stop_) {
    EnumThreadWindows(threadId, Visit, reinterpret_cast<LPARAM>(this));
    Sleep(20);
  }
}

BOOL CALLBACK BoxAnswerer::Visit(HWND window, LPARAM data) {
  auto* self = reinterpret_cast<BoxAnswerer*>(data);
  char className[16] = {};
  GetClassNameA(window, className, sizeof className);
  // #32770 is the Windows class of dialogs, message boxes included. One not yet visible is left
  // for a later round.
  if (std::string(className) != "#32770" || !IsWindowVisible(window)) return TRUE;
  std::lock_guard<std::mutex> lock(self->mutex_);
  if (std::find(self->handled_.begin(), self->handled_.end(), window) != self->handled_.end()) {
    return TRUE;
  }
  self->handled_.push_back(window);
  SeenBox box;
  box.caption = WindowText(window);
  box.text = MessageBoxText(window);
  const size_t index = self->seen_.size();
  box.answer = index < self->answers_.size() ? self->answers_[index] : IDCANCEL;
  self->seen_.push_back(box);
  // Posted, so this thread does not wait for the dialog while it holds the mutex.
  PostMessageA(window, WM_COMMAND, MAKEWPARAM(box.answer, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(window, box.answer)));
  return TRUE;
}
