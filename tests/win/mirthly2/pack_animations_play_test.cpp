// The cartoon pack's own animation files, with mirthly2.dll as the current pack: each
// loads, plays on a window tick by tick to its end, and the ones that play over the book
// or the credits (the idle butterfly, the banner across the screen, the credits walk)
// leave what they played over as they found it. With VEXLO_ANIM_SHOTS naming a folder,
// every tenth tick is written there as a .bmp, to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "base/pending_message.h"
#include "base/shell_state.h"
#include "base/window_messages.h"
#include "support/dib_picture.h"
#include "support/sole_pack.h"
#include "support/temp_folder.h"
#include "themes/pack_table.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

std::string reported;
int Report(const char* text) {
  reported = text;
  return 1;
}

// The window's pixels through a 32-bit DIB section, or the screen's for a window of
// null.
struct Shot {
  std::vector<uint32_t> pixels;
  bool operator==(const Shot&) const = default;
};

Shot Take(HWND window) {
  Shot shot;
  DibPicture picture(kWidth, kHeight);
  if (!picture.valid()) return shot;
  HDC source = GetDC(window);
  BitBlt(picture.dc(), 0, 0, kWidth, kHeight, source, 0, 0, SRCCOPY);
  GdiFlush();
  ReleaseDC(window, source);
  shot.pixels.assign(picture.bits(), picture.bits() + kWidth * kHeight);
  for (uint32_t& v : shot.pixels) v &= 0xFFFFFF;
  return shot;
}

void Save(const Shot& shot, const std::string& path) {
  const uint32_t rowBytes = kWidth * 3, size = 54 + rowBytes * kHeight;
  std::vector<uint8_t> file(size, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, kWidth);
  put32(22, kHeight);
  file[26] = 1;
  file[28] = 24;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t v = shot.pixels[static_cast<size_t>(y) * kWidth + x];
      uint8_t* q = &file[54 + static_cast<size_t>(kHeight - 1 - y) * rowBytes + 3 * x];
      q[0] = v & 255;
      q[1] = v >> 8 & 255;
      q[2] = v >> 16 & 255;
    }
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
  }
}

LRESULT CALLBACK BookLikeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    RECT all{0, 0, kWidth, kHeight};
    HBRUSH gray = CreateSolidBrush(RGB(128, 128, 128));
    FillRect(dc, &all, gray);
    DeleteObject(gray);
    // two ruled pages, like the book the idle animation flies over
    for (int page = 0; page < 2; ++page) {
      RECT r{8 + page * 316, 8, 316 + page * 316, 400};
      FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      for (int y = 30; y < 400; y += 16) {
        RECT line{r.left + 8, y, r.right - 8, y + 1};
        FillRect(dc, &line, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
      }
    }
    EndPaint(window, &ps);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

class PackAnimationsPlay : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(pack_.Install("mirthly2.dll", "Mirthly", folder_.File("vexlo.ini")));
    WNDCLASSW wc{};
    wc.lpfnWndProc = BookLikeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PackAnimationTarget";
    RegisterClassW(&wc);
    target_ = CreateWindowExW(WS_EX_TOPMOST, L"PackAnimationTarget", L"", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                              kHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(target_, nullptr);
    UpdateWindow(target_);
    InstallMessageReporter(Report);
    reported.clear();
  }

  void TearDown() override {
    StopAnimation();
    if (target_) DestroyWindow(target_);
    pack_.Restore();
    InstallMessageReporter(nullptr);
    ClearPendingMessage();
  }

  // Lets the window's drawing reach the screen: under Wine what a window draws shows on
  // the screen's display context only once its surface is flushed.
  static void Settle() {
    GdiFlush();
    for (int k = 0; k < 5; ++k) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      Sleep(20);
    }
  }

  int Done() {
    MSG msg;
    return PeekMessageW(&msg, target_, MWM_ANIMDONE, MWM_ANIMDONE, PM_REMOVE) ? 1 : 0;
  }

  // Plays the loaded animation to its end; the number of ticks it took, or -1.
  int PlayToTheEnd(const std::string& name, bool difference) {
    if (PlayAnimation(target_) != 1) return -1;
    const char* shots = std::getenv("VEXLO_ANIM_SHOTS");
    for (int tick = 1; tick < 5000; ++tick) {
      if (difference)
        DIFFTIMERFUNC(target_, WM_TIMER, ANIMATION_TIMER_ID, 0);
      else
        ANIMATIONTIMERFUNC(target_, WM_TIMER, ANIMATION_TIMER_ID, 0);
      if (Done()) return tick;
      if (shots && tick % 10 == 1) {
        char file[64];
        std::snprintf(file, sizeof file, "\\%s-%04d.bmp", name.c_str(), tick);
        Save(Take(header_ && (header_->flags & ANF_SCREEN) ? nullptr : target_), shots + std::string(file));
      }
    }
    return -1;
  }

  TempFolder folder_;
  SolePack pack_;
  HWND target_ = nullptr;
  const AnimationHeader* header_ = nullptr;
};

TEST_F(PackAnimationsPlay, EachPlaysToItsEndAndTheOnesOverTheBookLeaveItAsItWas) {
  const struct {
    const char* key;
    bool leavesItAsItWas;
  } files[] = {{"AnimVGA0", false},  {"AnimVGA1", true},  {"AnimVGA2", false},  {"AnimVGAS0", true},
               {"AnimVGACR", true},  {"AnimSVGA0", false}, {"AnimSVGA1", true}, {"AnimSVGA2", false},
               {"AnimSVGAS0", true}, {"AnimSVGACR", true}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.key);
    const std::string path = RunnerFolder() + "\\mirthly\\" + f.key + ".anim";
    RedrawWindow(target_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    Settle();
    ASSERT_EQ(1, LoadAnimation(path.c_str())) << reported;
    header_ = LoadedAnimationHeader();
    ASSERT_NE(nullptr, header_);
    const bool screen = header_->flags & ANF_SCREEN;
    const bool difference = header_->flags & ANF_DIFF;
    const Shot before = Take(screen ? nullptr : target_);
    const int ticks = PlayToTheEnd(f.key, difference);
    EXPECT_GT(ticks, 20) << "a show of some length";
    EXPECT_EQ(0, AnimationPlaying(ANIMATION_PLAY_ANY));
    if (f.leavesItAsItWas) {
      const Shot after = Take(screen ? nullptr : target_);
      size_t changed = 0;
      int left = kWidth, top = kHeight, right = -1, bottom = -1;
      for (size_t k = 0; k < after.pixels.size(); ++k)
        if (after.pixels[k] != before.pixels[k]) {
          ++changed;
          const int x = static_cast<int>(k % kWidth), y = static_cast<int>(k / kWidth);
          left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
        }
      EXPECT_EQ(0u, changed) << "pixels left changed after the end, within (" << left << ", " << top << ") - ("
                             << right << ", " << bottom << ")";
    }
    EXPECT_EQ("", reported);
  }
}

}  // namespace
