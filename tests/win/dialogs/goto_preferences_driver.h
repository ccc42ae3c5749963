#pragma once
// Answers a modal dialog of this thread the way a user would: a thread timer, which the
// dialog's own message loop dispatches, finds the dialog by its caption once it is up and
// runs the script on it. A dialog the script leaves open is cancelled on the next tick.
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

class DialogDriver {
 public:
  using Step = std::function<void(HWND)>;
  DialogDriver(const char* caption, Step script) : DialogDriver(caption, std::vector<Step>{std::move(script)}) {}
  // Steps run on successive ticks, so that messages one step posts are handled by the
  // dialog's loop before the next step looks.
  DialogDriver(const char* caption, std::vector<Step> steps)
      : caption_(caption), steps_(std::move(steps)) {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  ~DialogDriver() {
    if (timer_) KillTimer(nullptr, timer_);
    active_ = nullptr;
  }
  DialogDriver(const DialogDriver&) = delete;
  DialogDriver& operator=(const DialogDriver&) = delete;

  bool Ran() const { return next_ == steps_.size(); }
  bool LeftOpen() const { return leftOpen_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    DialogDriver* self = active_;
    if (!self) return;
    HWND dialog = FindWindowA("#32770", self->caption_.c_str());
    if (!dialog || !IsWindowVisible(dialog)) return;
    // Another program may have taken the activation; a user would click back first.
    if (GetActiveWindow() != dialog) SetActiveWindow(dialog);
    if (self->next_ == self->steps_.size()) {
      self->leftOpen_ = true;
      PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
      return;
    }
    self->steps_[self->next_++](dialog);
  }

  static inline DialogDriver* active_ = nullptr;
  std::string caption_;
  std::vector<Step> steps_;
  size_t next_ = 0;
  UINT_PTR timer_ = 0;
  bool leftOpen_ = false;
};

inline void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// A key pressed on the focused window, through the dialog's own message loop.
inline void PressKey(UINT key) {
  const LPARAM repeat = 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
  PostMessageA(GetFocus(), WM_KEYDOWN, key, repeat);
  PostMessageA(GetFocus(), WM_KEYUP, key, repeat | 0xC0000000);
}
