// winpos: tells the end-to-end scenarios where a window and its controls are on the
// screen, so that their clicks and screenshot checks never rest on fixed positions.
//
//   winpos CAPTION [STEP...]   prints "left top width height" in screen pixels
//   winpos --list CAPTION      prints every descendant: id, class, shown, rectangle, text
//
// CAPTION picks the first shown top-level window whose caption starts with it. Without
// steps the rectangle is that window's client area; each STEP then picks a window inside
// the window picked so far among its direct children, and the rectangle is that child's
// whole window:
//   1602      the control with that id       .LISTBOX  the first of that class
//   =Day      the one whose text is "Day"    any step + "@N": the N-th match (from 0)
// Only shown windows count. Exits 1 with a message when nothing matches.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct TopSearch {
  const char* prefix;
  HWND found;
};

BOOL CALLBACK FindTop(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<TopSearch*>(param);
  char title[512] = {};
  GetWindowTextA(window, title, sizeof title);
  if (IsWindowVisible(window) && strncmp(title, search->prefix, strlen(search->prefix)) == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

struct Step {
  enum Kind { kId, kClass, kText } kind = kId;
  int id = 0;
  std::string name;
  int skip = 0;
};

int ParseStep(const char* text, Step* step) {
  std::string s(text);
  const size_t at = s.rfind('@');
  if (at != std::string::npos && at + 1 < s.size()) {
    char* end = nullptr;
    step->skip = static_cast<int>(strtol(s.c_str() + at + 1, &end, 10));
    if (*end || step->skip < 0) return 0;
    s.resize(at);
  }
  if (s.empty()) return 0;
  if (s[0] == '.') {
    step->kind = Step::kClass, step->name = s.substr(1);
  } else if (s[0] == '=') {
    step->kind = Step::kText, step->name = s.substr(1);
  } else {
    char* end = nullptr;
    step->kind = Step::kId, step->id = static_cast<int>(strtol(s.c_str(), &end, 10));
    if (*end) return 0;
  }
  return 1;
}

struct ChildSearch {
  HWND parent;
  const Step* step;
  int left;
  HWND found;
};

BOOL CALLBACK FindChild(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<ChildSearch*>(param);
  if (GetAncestor(window, GA_PARENT) != search->parent || !IsWindowVisible(window)) return TRUE;
  char text[512] = {};
  bool match = false;
  switch (search->step->kind) {
    case Step::kId: match = GetDlgCtrlID(window) == search->step->id; break;
    case Step::kClass:
      GetClassNameA(window, text, sizeof text);
      match = _stricmp(text, search->step->name.c_str()) == 0;
      break;
    case Step::kText:
      GetWindowTextA(window, text, sizeof text);
      match = search->step->name == text;
      break;
  }
  if (match && search->left-- == 0) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK ListChild(HWND window, LPARAM top) {
  int depth = 0;
  for (HWND w = window; w && w != reinterpret_cast<HWND>(top); w = GetAncestor(w, GA_PARENT)) ++depth;
  char className[128] = {}, text[256] = {};
  GetClassNameA(window, className, sizeof className);
  GetWindowTextA(window, text, sizeof text);
  RECT r;
  GetWindowRect(window, &r);
  printf("%*s%d\t%s\t%d\t%ld %ld %ld %ld\t%s\n", 2 * (depth - 1), "", GetDlgCtrlID(window), className,
         IsWindowVisible(window) ? 1 : 0, r.left, r.top, r.right - r.left, r.bottom - r.top, text);
  return TRUE;
}

}  // namespace

int main(int argc, char** argv) {
  const bool list = argc > 1 && strcmp(argv[1], "--list") == 0;
  const int first = list ? 2 : 1;
  if (argc <= first) {
    fprintf(stderr, "usage: winpos CAPTION [STEP...] | winpos --list CAPTION\n");
    return 2;
  }
  TopSearch top = {argv[first], nullptr};
  EnumWindows(FindTop, reinterpret_cast<LPARAM>(&top));
  if (!top.found) {
    fprintf(stderr, "winpos: no shown window captioned \"%s...\"\n", argv[first]);
    return 1;
  }
  if (list) {
    EnumChildWindows(top.found, ListChild, reinterpret_cast<LPARAM>(top.found));
    return 0;
  }
  HWND window = top.found;
  for (int i = first + 1; i < argc; ++i) {
    Step step;
    if (!ParseStep(argv[i], &step)) {
      fprintf(stderr, "winpos: cannot read the step \"%s\"\n", argv[i]);
      return 2;
    }
    ChildSearch search = {window, &step, step.skip, nullptr};
    EnumChildWindows(window, FindChild, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
      fprintf(stderr, "winpos: no shown window \"%s\" in it\n", argv[i]);
      return 1;
    }
    window = search.found;
  }
  RECT r;
  if (window == top.found) {
    GetClientRect(window, &r);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    OffsetRect(&r, origin.x, origin.y);
  } else {
    GetWindowRect(window, &r);
  }
  printf("%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  return 0;
}
