#pragma once
// A theme pack's library as the program loads it, for the suites of the packs themselves:
// loaded from beside the runner with a profile of the test's own, its entries bound by
// ordinal, and a visible top-level window standing in for the Theme window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "themes/pack_contract.h"

// Where the stand-in Theme window asks for the picture, inside its page.
constexpr RECT kPackPicture{20, 30, 320, 400};
constexpr RECT kPackPage{0, 0, 400, 420};

class PackLibraryTest : public testing::Test {
 protected:
  // Points VEXLO_INI at profile and restarts the utility library so that it reads it, then
  // loads fileName from the runner's folder and binds its four entries. Run it under
  // ASSERT_NO_FATAL_FAILURE.
  void Load(const char* fileName, const std::string& profile);
  // Terminates the pack, unloads it, and gives back VEXLO_INI and the utility library.
  void TearDown() override;

  // TPINITIALIZE for the picture rectangle above with this profile section; picture_ is
  // the window it made.
  void Initialize(const char* section);

  // The picture window's pixels (colours without their top byte) after showing the day,
  // the day of the month counted from 1; TPSETDATE's answer in result when asked for.
  std::vector<uint32_t> Show(int day, int month, int year, int16_t* result = nullptr);

  HMODULE pack_ = nullptr;
  HWND theme_ = nullptr, picture_ = nullptr;
  TPINITIALIZEPROC initialize_ = nullptr;
  TPTERMINATEPROC terminate_ = nullptr;
  TPSETDATEPROC setDate_ = nullptr;
  TPSETACTIVEPROC setActive_ = nullptr;

 private:
  std::optional<std::string> savedIni_;
  bool loaded_ = false;
};
