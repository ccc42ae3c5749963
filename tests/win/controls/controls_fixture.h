#pragma once
// Real control windows on a visible parent that records the notifications it gets,
// with the program's control classes, fonts, memory display context and event store.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class ControlsWindowTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // A child of the parent window; nullptr on failure.
  HWND Create(const char* className, DWORD style, int x, int y, int width, int height, int id);
  // Notifications and keys that reached the parent since the last call.
  std::vector<Received> TakeReceived();

  // One visible parent for the whole suite: destroying a top-level window is slow
  // under Wine. Each test's controls are destroyed after it.
  static HWND parent;
};

void PumpMessages();

// The pixels (0x00RRGGBB) of a window's client area as they are on screen, and those of
// a bitmap; both width x height, row by row.
std::vector<uint32_t> CapturePixels(HWND window, int width, int height);
std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height);
uint32_t PixelOf(COLORREF color);
