#pragma once
// Answers a modal dialog of this thread the way a user would: a thread timer, which the
// dialog's own message loop dispatches, finds the dialog by its caption once it is up and
// runs the script on it. A dialog the script leaves open is cancelled on the next tick.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>

class DialogDriver {
 public:
  DialogDriver(const char* caption, std::function<void(HWND)> script)
      : caption_(caption), script_(std::move(script)) {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  ~DialogDriver() {
    if (timer_) KillTimer(nullptr, timer_);
    active_ = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  bool Ran() const { return ran_; }
  bool LeftOpen() const { return leftOpen_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* self = active_;
    if (!self) return;
    HWND dialog = FindWindowA("#32770", self->caption_.c_str());
    if (!dialog || !IsWindowVisible(dialog)) return;
    if (self->ran_) {
      self->leftOpen_ = true;
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    self->ran_ = true;
    self->script_(dialog);
  }

  static inline DialogDriver* active_ = nullptr;
  std::string caption_;
  std::function<void(HWND)> script_;
  UINT_PTR timer_ = 0;
  bool ran_ = false;
  bool leftOpen_ = false;
};

inline void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
