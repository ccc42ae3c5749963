// A theme pack for the tests: it keeps a log of every call the program makes, read
// back through SamplePackLog, and shows a plain child window as its picture.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string callLog;
HWND picture = nullptr;

void Log(const std::string& entry) { callLog += entry + ";"; }

}  // namespace

extern "C" {

int16_t WINAPI TPINITIALIZE(HWND theme, HINSTANCE pack, const RECT* area, const RECT* page,
                                                  int16_t childId, const char* section) {
  char entry[256];
  std::snprintf(entry, sizeof entry, "init %s %d %ld,%ld,%ld,%ld page %ld,%ld", section ? section : "", childId,
                area ? area->left : -1L, area ? area->top : -1L, area ? area->right : -1L, area ? area->bottom : -1L,
                page ? page->right : -1L, page ? page->bottom : -1L);
  Log(entry);
  if (!picture && theme && area) {
    picture = CreateWindowA("STATIC", "", WS_CHILD | SS_WHITERECT, area->left, area->top, area->right - area->left,
                            area->bottom - area->top, theme,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(childId)), pack, nullptr);
  }
  return 1;
}

int16_t WINAPI TPTERMINATE(HWND mainWindow) {
  Log("term");
  if (picture) DestroyWindow(picture);
  picture = nullptr;
  return 1;
}

int16_t WINAPI TPSETDATE(int16_t day, int16_t month, int16_t year) {
  Log("date " + std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year));
  return 1;
}

int16_t WINAPI TPSETACTIVE(int16_t active, int16_t* packPaintsPage) {
  Log("active " + std::to_string(active));
  if (picture) ShowWindow(picture, active ? SW_SHOW : SW_HIDE);
  if (packPaintsPage) *packPaintsPage = 0;
  return 1;
}

// The calls so far, each ended by ";"; cleared by the call.
const char* WINAPI SamplePackLog() {
  static std::string taken;
  taken = callLog;
  callLog.clear();
  return taken.c_str();
}

}  // extern "C"
