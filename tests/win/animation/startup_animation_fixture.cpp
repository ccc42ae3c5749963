/*
 * Runs the program inside the test process against a profile and animation files the test writes,
 * and lets tests look at the result. A test writes its animations first, then the profile that
 * names them, and only then calls Start. Pump stands in for the program's message loop on the
 * test's thread. The free functions read menu, button and pixel state straight from the windows.
 */
#include "animation/startup_animation_fixture.h"

#include "../../unit/animation/animation_fixture.h"
#include "animation/animation_box.h"
#include "animation/startup_animation.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "shell/main_window.h"
#include "winbase/shell_windows.h"

namespace {

std::string SamplePack() { return RunnerFolder() + "\\sample_alpha.dll"; }

}  // namespace

void StartupAnimationTest::SetUp() {
  run_.Prepare(Profile(), folder_.Path());
  pack_ = LoadLibraryA(SamplePack().c_str());
  // The state is global, so a randomSeed hook set by one test would otherwise still steer the next
  // one's draws.
  startupAnimation = StartupAnimationState{};
}

void StartupAnimationTest::TearDown() {
  run_.Restore();
  if (pack_) FreeLibrary(pack_);
  startupAnimation = StartupAnimationState{};
}

std::string StartupAnimationTest::WriteAnimation(const char* name, const std::vector<uint8_t>& bytes) {
  const std::string path = folder_.File(name);
  WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
  return path;
}

void StartupAnimationTest::WriteProfile(const std::map<std::string, std::string>& packKeys, int initialAnimation,
                                        int secondaryAnimation, int initialMode) {
  // The pack's section is written last, so the loop below can simply append lines and have them
  // fall under it.
  std::string text = "[Internal]\r\nInitial Mode=" + std::to_string(initialMode) +
                     "\r\nInitial Animation=" + std::to_string(initialAnimation) +
                     "\r\nSecondary Animation=" + std::to_string(secondaryAnimation) +
                     "\r\n[Theme Packs]\r\nPack0=" + kPackSection + "\r\n[" + kPackSection + "]\r\nMaster=" +
                     SamplePack() + "\r\n";
  for (const auto& [key, value] : packKeys) text += key + "=" + value + "\r\n";
  WriteWholeFile(Profile(), text);
}

void StartupAnimationTest::WriteProfileWithoutPack() {
  WriteWholeFile(Profile(), "[Internal]\r\nInitial Mode=1002\r\n");
}

int StartupAnimationTest::Start() {
  const int started = StartProgram(GetModuleHandleA(nullptr), "", SW_SHOWNORMAL);
  if (!started) ADD_FAILURE() << "start failed, pending: " << PendingMessageText();
  return started;
}

void StartupAnimationTest::Stop() { ProgramRun::Close(); }

std::string StartupAnimationTest::PackValue(const char* key) const {
  char value[256] = {};
  // The default tells a missing key from an empty one: "ISA=" gives an empty string, no ISA line
  // gives "(none)".
  GetPrivateProfileStringA(kPackSection, key, "(none)", value, sizeof value, Profile().c_str());
  return value;
}

void StartupAnimationTest::Pump(DWORD ms) {
  const DWORD start = GetTickCount();
  // The body runs before the time check, so even Pump(0) empties the queue once. The unsigned
  // subtraction stays right when the tick count wraps past zero.
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      NoteInputMessage(message);
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  } while (GetTickCount() - start < ms);
}

BookAccess LookAtBook() {
  BookAccess access;
  HWND mainWindow = shellWindows.mainWindow;
  HMENU menu = GetMenu(mainWindow);
  const int items = GetMenuItemCount(menu);
  // Both flags start true only for a menu with items, and each item can then clear them. An empty
  // or missing menu, where the count is 0 or -1, leaves both false.
  access.menuEnabled = access.menuDisabled = items > 0;
  for (int position = 0; position < items; ++position) {
    const UINT state = GetMenuState(menu, position, MF_BYPOSITION);
    // A greyed item clears both flags, so a bar with one greyed item is neither enabled nor
    // disabled.
    if (state & (MF_DISABLED | MF_GRAYED)) access.menuEnabled = false;
    if (!(state & MF_DISABLED) || (state & MF_GRAYED)) access.menuDisabled = false;
  }
  HWND view = GetDlgItem(mainWindow, 1000 + shell.currentMode);
  access.viewEnabled = view && IsWindowEnabled(view);
  access.buttonsEnabled = access.buttonsDisabled = true;
  for (int id = 0; id < 7; ++id) {
    HWND button = GetDlgItem(mainWindow, id);
    if (!button) continue;
    if (IsWindowEnabled(button)) access.buttonsDisabled = false;
    else access.buttonsEnabled = false;
  }
  return access;
}

std::vector<uint8_t> SpriteAnimation(uint16_t flags, uint16_t width, uint16_t height, uint16_t ticks,
                                     uint16_t period, int16_t x, int16_t y) {
  animation_fixture::Sprite sprite;
  sprite.header.tag = kPackTag;
  sprite.header.flags = flags;
  sprite.header.width = width;
  sprite.header.height = height;
  sprite.header.x = x;
  sprite.header.y = y;
  sprite.pictures[0].picture = animation_fixture::Pic(4, 4);
  sprite.steps[0].duration = ticks;
  sprite.steps[0].period = period;
  return animation_fixture::Build(sprite);
}

HWND Box() { return GetDlgItem(shellWindows.mainWindow, kAnimationBoxId); }

COLORREF PixelOf(HWND window, int x, int y) {
  HDC dc = GetDC(window);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return color;
}

COLORREF ScreenPixel(HWND window, int x, int y) {
  POINT point{x, y};
  ClientToScreen(window, &point);
  // A null window makes GetDC return the whole screen's DC, so the point must be in screen
  // coordinates by now.
  return PixelOf(nullptr, point.x, point.y);
}

SIZE ClientSize(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return {client.right, client.bottom};
}
