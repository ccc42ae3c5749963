#pragma once
// Drives the event dialogs the way a user would, from a thread timer that every modal
// loop of this thread dispatches: each step waits until a window with its caption is up
// and enabled (not behind a message box), then acts on it. A step that opens a modal
// window returns only once it closes, so the next steps run inside that window's loop.
// A script that stalls for ten seconds fails and closes what is still open.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/window_text.h"

constexpr char kEditorCaption[] = "Event Editor";
constexpr char kRecurringCaption[] = "Recurring Event Editor";
constexpr char kQuestionCaption[] = "Vexlo Datebook";
constexpr char kErrorCaption[] = "Error";

struct ScriptStep {
  std::string caption;
  std::function<void(HWND)> action;
};

class EditorScript {
 public:
  explicit EditorScript(std::vector<ScriptStep> steps) : steps_(std::move(steps)) {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 40, Tick);
  }
  ~EditorScript() {
    if (timer_) KillTimer(nullptr, timer_);
    active_ = nullptr;
    EXPECT_FALSE(stalled_) << "stalled before step " << next_ << " (" << Waiting() << ")";
    EXPECT_FALSE(leftOpen_) << "a dialog stayed open after the last step";
  }
  EditorScript(const EditorScript&) = delete;
  EditorScript& operator=(const EditorScript&) = delete;

  bool Done() const { return next_ == steps_.size(); }

 private:
  std::string Waiting() const { return next_ < steps_.size() ? steps_[next_].caption : "nothing"; }

  struct Search {
    const std::string* caption;
    HWND found;
  };

  static BOOL CALLBACK Match(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<Search*>(data);
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) != "#32770" || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    if (*search->caption != text) return TRUE;
    search->found = window;
    return FALSE;
  }

  // Only this thread's windows: test runs in other processes share the desktop.
  static HWND Find(const std::string& caption) {
    Search search{&caption, nullptr};
    EnumThreadWindows(GetCurrentThreadId(), Match, reinterpret_cast<LPARAM>(&search));
    return search.found;
  }

  static BOOL CALLBACK CloseOne(HWND window, LPARAM) {
    char name[16] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::string(name) == "#32770" && IsWindowVisible(window)) EndDialog(window, IDCANCEL);
    return TRUE;
  }

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    EditorScript* self = active_;
    if (!self) return;
    if (self->Done() || self->stalled_) {
      // Whatever is still up after the script is closed, once it had time to go.
      if (++self->idleTicks_ > 50 && (Find(kEditorCaption) || Find(kRecurringCaption))) {
        if (!self->stalled_) self->leftOpen_ = true;
        EnumThreadWindows(GetCurrentThreadId(), CloseOne, 0);
      }
      return;
    }
    HWND window = Find(self->steps_[self->next_].caption);
    if (!window) {
      if (++self->idleTicks_ > 250) {
        self->stalled_ = true;
        self->idleTicks_ = 0;
        EnumThreadWindows(GetCurrentThreadId(), CloseOne, 0);
      }
      return;
    }
    self->idleTicks_ = 0;
    const size_t step = self->next_++;
    self->steps_[step].action(window);
  }

  static inline EditorScript* active_ = nullptr;
  std::vector<ScriptStep> steps_;
  size_t next_ = 0;
  int idleTicks_ = 0;
  bool stalled_ = false;
  bool leftOpen_ = false;
  UINT_PTR timer_ = 0;
};

// What a message box showed and which buttons it offered.
struct SeenMessage {
  std::string caption;
  std::string text;
  bool yes = false, no = false, cancel = false, ok = false;
};

inline bool ButtonShown(HWND box, int id) {
  HWND button = GetDlgItem(box, id);
  return button && IsWindowVisible(button);
}

// A step that records the message box and answers it with a button.
inline ScriptStep Answer(const char* caption, int button, std::vector<SeenMessage>* seen) {
  return {caption, [button, seen](HWND box) {
            SeenMessage m;
            m.caption = WindowText(box);
            m.text = MessageBoxText(box);
            m.yes = ButtonShown(box, IDYES);
            m.no = ButtonShown(box, IDNO);
            m.cancel = ButtonShown(box, IDCANCEL);
            m.ok = ButtonShown(box, IDOK);
            if (seen) seen->push_back(m);
            PostMessageA(box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                         reinterpret_cast<LPARAM>(GetDlgItem(box, button)));
          }};
}

// A press of an enabled button, through the dialog's own loop.
inline void Press(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  EXPECT_TRUE(button && IsWindowEnabled(button)) << "button " << id << " is not enabled";
  if (button && IsWindowEnabled(button)) {
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
}

// A click on a radio button or check box: it checks itself and notifies the dialog.
inline void Click(HWND dialog, int id) { SendMessageA(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

// Characters typed into an edit window, replacing what it held.
inline void TypeInto(HWND edit, const std::string& text) {
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  SendMessageA(edit, WM_CLEAR, 0, 0);
  for (char c : text) SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 1);
}

// A key pressed on the focused window, through the dialog's own loop.
inline void PressKey(UINT key) {
  const LPARAM repeat = 1 | (static_cast<LPARAM>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
  PostMessageA(GetFocus(), WM_KEYDOWN, key, repeat);
  PostMessageA(GetFocus(), WM_KEYUP, key, repeat | 0xC0000000);
}

