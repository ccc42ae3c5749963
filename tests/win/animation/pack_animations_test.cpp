// The cartoon pack's own animation files, as the build makes them with themetool anim:
// with the pack current (its animation tag) each one loads and plays, tick by tick, to
// its end into a window, which then gets the end message; nothing is left loaded.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "animation/animation_file.h"
#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "base/pending_message.h"
#include "base/window_messages.h"
#include "support/program_run.h"
#include "themes/pack_table.h"

namespace {

// Returns full paths, in whatever order the file system lists them. A missing folder and one
// without a match both give an empty list, on which the test skips.
std::vector<std::string> PackAnimationFiles() {
  std::vector<std::string> files;
  WIN32_FIND_DATAA entry;
  const std::string folder = RunnerFolder() + "\\mirthly\\";
  HANDLE find = FindFirstFileA((folder + "*.anim").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return files;
  // FindFirstFileA has already filled entry with the first match, so it is stored before
  // FindNextFileA overwrites it.
  do files.push_back(folder + entry.cFileName);
  while (FindNextFileA(find, &entry));
  FindClose(find);
  return files;
}

// Holds the last reported message, so that a failed load can print its reason; cleared before each
// file.
std::string shown;
int Shown(const char* text) {
  shown = text;
  return 1;
}

TEST(PackAnimations, EveryFileOfTheCartoonPackLoadsAndPlaysToItsEnd) {
  const std::vector<std::string> files = PackAnimationFiles();
  if (files.empty()) GTEST_SKIP() << "the build made no pack animations";
  const ThemePackTable saved = themePacks;
  HMODULE pack = LoadLibraryA((RunnerFolder() + "\\mirthly2.dll").c_str());
  ASSERT_NE(pack, nullptr);
  themePacks = ThemePackTable{};
  // The loader looks for the current pack through this table, so the module has to be in entry 0
  // before the first load.
  themePacks.entries[0].library = pack;
  std::strcpy(themePacks.entries[0].name.data(), "Mirthly");
  themePacks.packCount = 1;
  InstallMessageReporter(Shown);
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"PackAnimationTarget";
  RegisterClassW(&wc);
  HWND target = CreateWindowExW(0, L"PackAnimationTarget", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr,
                                nullptr, wc.hInstance, nullptr);
  ASSERT_NE(target, nullptr);
  for (const std::string& file : files) {
    shown.clear();
    ASSERT_EQ(LoadAnimation(file.c_str()), 1) << file << ": " << shown;
    const AnimationHeader header = *LoadedAnimationHeader();
    ASSERT_EQ(PlayAnimation(target), 1) << file;
    // The timer procedure is called directly, so no tick waits for its real period.
    const TIMERPROC tick = (header.flags & ANF_DIFF) ? DIFFTIMERFUNC : ANIMATIONTIMERFUNC;
    int ticks = 0;
    // The cap turns an animation that never ends into a failed check instead of a hang.
    while (AnimationPlaying(ANIMATION_PLAY_ANY) && ticks < 20000) {
      tick(target, WM_TIMER, ANIMATION_TIMER_ID, 0);
      ++ticks;
    }
    EXPECT_EQ(AnimationPlaying(ANIMATION_PLAY_ANY), 0) << file << " still plays after " << ticks << " ticks";
    // Even a single step of one tick needs two: one draws, the next ends it.
    EXPECT_GT(ticks, 1) << file;
    MSG msg;
    // Removed from the queue, so the next file cannot pass on this one's message.
    EXPECT_TRUE(PeekMessageW(&msg, target, MWM_ANIMDONE, MWM_ANIMDONE, PM_REMOVE)) << file;
    EXPECT_EQ(LoadedAnimationHeader(), nullptr) << file;
    // Matters for a file that hit the cap: it must not still be playing when the next is loaded.
    StopAnimation();
  }
  DestroyWindow(target);
  InstallMessageReporter(nullptr);
  themePacks = saved;
  // Freed only once the table no longer holds its handle.
  FreeLibrary(pack);
}

}  // namespace
