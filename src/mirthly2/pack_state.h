#pragma once
// The pack's one record of state, shared by every program that has it loaded.
#include <windows.h>

#include <array>

#include "mirthly2/cartoon_calendar.h"

struct MirthlyPack {
  int initialized = 0;
  HINSTANCE packInstance = nullptr;
  HINSTANCE hostInstance = nullptr;
  std::array<char, 64> sectionName{};
  HWND pictureWindow = nullptr;
  HANDLE dataFile = INVALID_HANDLE_VALUE;
  HBITMAP cartoon = nullptr;
  mirthly::ShownDate shown;
};

extern MirthlyPack pack;

// The pack's string id as text ("" when missing).
std::string PackString(UINT id);
