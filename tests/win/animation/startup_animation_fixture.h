#pragma once
// The real program started in-process with the sample pack "sample_alpha" current and
// animation files of the test's own listed in the pack's section, so that the start-up
// animation, the animation box and the idle watch run as they do for a user.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/temp_folder.h"

class StartupAnimationTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes an animation file into the test's folder; its full path.
  std::string WriteAnimation(const char* name, const std::vector<uint8_t>& bytes);
  // The profile: the pack with these keys in its section (key -> value), the switches.
  void WriteProfile(const std::map<std::string, std::string>& packKeys, int initialAnimation = 1,
                    int secondaryAnimation = 1, int initialMode = 1002);
  // A profile without any theme pack.
  void WriteProfileWithoutPack();
  int Start();
  void Stop();

  std::string PackValue(const char* key) const;
  std::string Profile() const { return folder_.File("vexlo.ini"); }

  // Dispatches this thread's messages for ms milliseconds.
  static void Pump(DWORD ms);
  // Pumps until done() or ms have passed; done().
  template <typename Done>
  static bool PumpUntil(DWORD ms, Done done) {
    const DWORD start = GetTickCount();
    while (!done()) {
      if (GetTickCount() - start > ms) return done();
      Pump(10);
    }
    return true;
  }

  TempFolder folder_;
  ProgramRun run_;
  HMODULE pack_ = nullptr;  // held so the pack outlives the program's FreeLibrary
};

// The sample packs' section and animation tag.
constexpr const char* kPackSection = "Alpha";
constexpr const char* kPackTag = "SAMPLEPK";

// What a person would see of the book: the menu bar's items, the view and the buttons.
struct BookAccess {
  bool menuEnabled = false;  // every item of the menu bar
  bool menuDisabled = false; // every item of the menu bar, and none greyed
  bool viewEnabled = false;
  bool buttonsEnabled = false;
  bool buttonsDisabled = false;
};
BookAccess LookAtBook();

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A sprite animation of the pack of one small 4 x 4 object in the corner of a width x
// height rectangle at (x, y), lasting ticks x period milliseconds.
std::vector<uint8_t> SpriteAnimation(uint16_t flags, uint16_t width, uint16_t height, uint16_t ticks = 100,
                                     uint16_t period = 50, int16_t x = 0, int16_t y = 0);
// The animation box, or nullptr.
HWND Box();
COLORREF PixelOf(HWND window, int x, int y);
// What the screen shows at a point of window's client area, whatever window drew it.
COLORREF ScreenPixel(HWND window, int x, int y);
SIZE ClientSize(HWND window);
