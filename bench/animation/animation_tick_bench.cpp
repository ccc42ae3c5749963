// One tick of the sprite player and of the difference player under Wine (or Windows),
// on the two scenes of bench_scenes.h played into a window, timed with the performance
// counter over many ticks. Each is reported in microseconds, as a fraction of its tick
// period (50 ms) and against its peer: a plain BitBlt of the whole 480 x 320 animation
// area from a memory bitmap onto the same window, timed the same way in the same run
// (what redrawing the scene from a finished picture each tick would cost).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "animation/animation_state.h"
#include "bench/animation/bench_scenes.h"
#include "themes/pack_table.h"

namespace {

constexpr int kTicks = 400;

double Now() {
  static LARGE_INTEGER frequency{};
  if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
  LARGE_INTEGER t;
  QueryPerformanceCounter(&t);
  return static_cast<double>(t.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

std::string Folder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

std::string WriteTemp(const char* name, const std::vector<uint8_t>& bytes) {
  char base[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, base);
  const std::string path = std::string(base) + name;
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path;
}

// The mean of a tick, in microseconds, over up to ticks ticks after the first (which
// draws the background or the first frame).
double TimeTicks(HWND window, TIMERPROC tick, int ticks) {
  tick(window, WM_TIMER, ANIMATION_TIMER_ID, 0);
  GdiFlush();
  const double start = Now();
  int done = 0;
  for (; done < ticks && AnimationPlaying(ANIMATION_PLAY_ANY); ++done) tick(window, WM_TIMER, ANIMATION_TIMER_ID, 0);
  GdiFlush();
  return done ? (Now() - start) / done : -1;
}

double TimeBlit(HWND window, int ticks) {
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP picture = CreateCompatibleBitmap(dc, bench_scenes::kWidth, bench_scenes::kHeight);
  HGDIOBJ old = SelectObject(memory, picture);
  PatBlt(memory, 0, 0, bench_scenes::kWidth, bench_scenes::kHeight, WHITENESS);
  GdiFlush();
  const double start = Now();
  for (int k = 0; k < ticks; ++k)
    BitBlt(dc, k % 2, 0, bench_scenes::kWidth, bench_scenes::kHeight, memory, 0, 0, SRCCOPY);
  GdiFlush();
  const double mean = (Now() - start) / ticks;
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return mean;
}

void Report(const char* name, double tick, double blit) {
  std::printf("%-24s %9.1f us   %.4f of its %d ms period   %.2f x BitBlt of %d x %d (%.1f us)\n", name, tick,
              tick / (bench_scenes::kPeriod * 1000.0), bench_scenes::kPeriod, tick / blit, bench_scenes::kWidth,
              bench_scenes::kHeight, blit);
}

double TimeBlitArea(HWND window, int width, int height, int ticks) {
  HDC dc = GetDC(window);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP picture = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ old = SelectObject(memory, picture);
  PatBlt(memory, 0, 0, width, height, WHITENESS);
  GdiFlush();
  const double start = Now();
  for (int k = 0; k < ticks; ++k) BitBlt(dc, k % 2, 0, width, height, memory, 0, 0, SRCCOPY);
  GdiFlush();
  const double mean = (Now() - start) / ticks;
  SelectObject(memory, old);
  DeleteObject(picture);
  DeleteDC(memory);
  ReleaseDC(window, dc);
  return mean;
}

std::vector<std::string> PackFiles(const char* pattern) {
  std::vector<std::string> files;
  WIN32_FIND_DATAA entry;
  const std::string folder = Folder() + "\\mirthly\\";
  HANDLE find = FindFirstFileA((folder + pattern).c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return files;
  do files.push_back(folder + entry.cFileName);
  while (FindNextFileA(find, &entry));
  FindClose(find);
  return files;
}

// Each of the cartoon pack's animation files for display class 3: its load, and its
// ticks from the first to the end (the first, which draws the background or the first
// frame, timed on its own), against its shortest tick period and a BitBlt of its area.
void PackFigures(HWND window) {
  HMODULE pack = LoadLibraryA((Folder() + "\\mirthly2.dll").c_str());
  const std::vector<std::string> files = PackFiles("AnimSVGA*.anim");
  if (!pack || files.empty()) {
    std::printf("(mirthly2.dll or its animation files are missing: no figures of the pack's animations)\n");
    return;
  }
  themePacks.entries[0].library = pack;
  std::printf("\nthe cartoon pack's animations (display class 3):\n");
  for (const std::string& file : files) {
    constexpr int kLoads = 5;
    double load = 0;
    for (int k = 0; k < kLoads; ++k) {
      StopAnimation();
      const double start = Now();
      if (!LoadAnimation(file.c_str())) break;
      load += Now() - start;
    }
    const AnimationData& d = loadedAnimation.data;
    const int diff = d.header.flags & ANF_DIFF;
    int period = diff ? d.diff.period : 0;
    for (const AnimStep& s : d.steps) period = period ? std::min<int>(period, std::max<int>(1, s.period)) : std::max<int>(1, s.period);
    const int width = diff ? d.diff.frameWidth : d.header.width, height = diff ? d.diff.frameHeight : d.header.height;
    if (!PlayAnimation(window)) continue;
    const TIMERPROC tick = diff ? DIFFTIMERFUNC : ANIMATIONTIMERFUNC;
    double start = Now();
    tick(window, WM_TIMER, ANIMATION_TIMER_ID, 0);
    GdiFlush();
    const double first = Now() - start;
    int ticks = 0;
    start = Now();
    while (AnimationPlaying(ANIMATION_PLAY_ANY) && ticks < 20000) {
      tick(window, WM_TIMER, ANIMATION_TIMER_ID, 0);
      ++ticks;
    }
    GdiFlush();
    const double mean = ticks ? (Now() - start) / ticks : 0;
    StopAnimation();
    const double blit = TimeBlitArea(window, std::max(1, width), std::max(1, height), 100);
    const std::string name = file.substr(file.find_last_of('\\') + 1);
    std::printf("%-16s load %6.2f ms  first tick %7.1f us  %5d ticks of %7.1f us = %.4f of %d ms, %.2f x BitBlt %dx%d (%.1f us)\n",
                name.c_str(), load / kLoads / 1000.0, first, ticks, mean, mean / (period * 1000.0), period,
                mean / blit, width, height, blit);
  }
  FreeLibrary(pack);
}

}  // namespace

int main() {
  HMODULE pack = LoadLibraryA((Folder() + "\\sample_alpha.dll").c_str());
  if (!pack) {
    std::printf("sample_alpha.dll (the Wine tests' sample pack) is missing beside the program\n");
    return 1;
  }
  themePacks.entries[0].library = pack;
  std::strcpy(themePacks.entries[0].name.data(), "Bench");
  themePacks.packCount = 1;
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = L"AnimationBench";
  RegisterClassW(&wc);
  HWND window = CreateWindowExW(0, L"AnimationBench", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                                wc.hInstance, nullptr);
  UpdateWindow(window);

  const std::string sprite = WriteTemp("vexlo-bench-sprite.ani", bench_scenes::SpriteScene("SAMPLEPK"));
  const std::string flip = WriteTemp("vexlo-bench-flip.ani", bench_scenes::FlipBook("SAMPLEPK"));
  double start = Now();
  const int spriteLoaded = LoadAnimation(sprite.c_str());
  const double spriteLoad = Now() - start;
  if (!spriteLoaded || !PlayAnimation(window)) return 1;
  const double spriteTick = TimeTicks(window, ANIMATIONTIMERFUNC, kTicks);
  StopAnimation();
  start = Now();
  const int flipLoaded = LoadAnimation(flip.c_str());
  const double flipLoad = Now() - start;
  if (!flipLoaded || !PlayAnimation(window)) return 1;
  const double flipTick = TimeTicks(window, DIFFTIMERFUNC, kTicks);
  StopAnimation();
  const double blit = TimeBlit(window, kTicks);

  std::printf("loading (file read, checked, pictures made): sprite scene %.1f ms, flip-book %.1f ms\n",
              spriteLoad / 1000.0, flipLoad / 1000.0);
  Report("sprite tick (4 x 64x64)", spriteTick, blit);
  Report("difference tick (120x80)", flipTick, blit);
  PackFigures(window);
  DeleteFileA(sprite.c_str());
  DeleteFileA(flip.c_str());
  DestroyWindow(window);
  return 0;
}
