// valmanac.dll as the program loads it: its ordinals and strings, the day's picture read
// back from its window for today and the calendar's first and last days, and the place
// read from its profile section.
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "themes/pack_contract.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"

namespace {

template <typename Proc>
Proc Entry(HMODULE module, int ordinal) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

std::string ProgramFolder() {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  return folder.substr(0, folder.find_last_of("\\/") + 1);
}

std::optional<std::string> Environment(const char* name) {
  char value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::string(value, length);
}

void RestartUtility() {
  UTILTERMINATE();
  UTILINITIALIZE(GetModuleHandleA(nullptr));
  InstallUtilityStringLookup();
}

constexpr RECT kPicture{20, 30, 320, 400};
constexpr RECT kPage{0, 0, 400, 420};

// The pack loaded from beside the test program with a profile of its own; the Theme
// window stand-in is a visible top-level window.
class AlmanacPack : public testing::Test {
 protected:
  void SetUp() override {
    savedIni_ = Environment("VEXLO_INI");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    profile_ = std::string(temp) + "almanac-test.ini";
    DeleteFileA(profile_.c_str());
    SetEnvironmentVariableA("VEXLO_INI", profile_.c_str());
    RestartUtility();
    pack_ = LoadLibraryA((ProgramFolder() + "valmanac.dll").c_str());
    ASSERT_NE(pack_, nullptr);
    initialize_ = Entry<TPINITIALIZEPROC>(pack_, TP_ORDINAL_INITIALIZE);
    terminate_ = Entry<TPTERMINATEPROC>(pack_, TP_ORDINAL_TERMINATE);
    setDate_ = Entry<TPSETDATEPROC>(pack_, TP_ORDINAL_SETDATE);
    setActive_ = Entry<TPSETACTIVEPROC>(pack_, TP_ORDINAL_SETACTIVE);
    ASSERT_TRUE(initialize_ && terminate_ && setDate_ && setActive_);
    theme_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 420, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(theme_, nullptr);
  }
  void TearDown() override {
    if (terminate_) terminate_(theme_);
    if (theme_) DestroyWindow(theme_);
    if (pack_) FreeLibrary(pack_);
    DeleteFileA(profile_.c_str());
    SetEnvironmentVariableA("VEXLO_INI", savedIni_ ? savedIni_->c_str() : nullptr);
    RestartUtility();
  }

  void Initialize() {
    ASSERT_EQ(initialize_(theme_, pack_, &kPicture, &kPage, TP_PICTURE_CHILD_ID, "Almanac"), 1);
    picture_ = GetDlgItem(theme_, TP_PICTURE_CHILD_ID);
    ASSERT_NE(picture_, nullptr);
  }

  // The picture window's pixels after showing the day (day of the month from 1).
  std::vector<uint32_t> Show(int day, int month, int year) {
    EXPECT_EQ(setDate_(static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year)),
              1);
    int16_t flag = 7;
    setActive_(1, &flag);
    EXPECT_EQ(flag, 0);
    UpdateWindow(picture_);
    RECT client;
    GetClientRect(picture_, &client);
    HDC dc = GetDC(picture_);
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP copy = CreateCompatibleBitmap(dc, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, copy);
    BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    BITMAPINFO query{};
    query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    query.bmiHeader.biWidth = client.right;
    query.bmiHeader.biHeight = -client.bottom;
    query.bmiHeader.biPlanes = 1;
    query.bmiHeader.biBitCount = 32;
    query.bmiHeader.biCompression = BI_RGB;
    std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * client.bottom);
    GetDIBits(memory, copy, 0, client.bottom, pixels.data(), &query, DIB_RGB_COLORS);
    for (uint32_t& p : pixels) p &= 0xFFFFFF;
    DeleteObject(copy);
    DeleteDC(memory);
    ReleaseDC(picture_, dc);
    return pixels;
  }

  // How many pixels are neither the window's white background nor black.
  static size_t Drawn(const std::vector<uint32_t>& pixels) {
    size_t drawn = 0;
    for (uint32_t p : pixels) drawn += p != 0xFFFFFF && p != 0;
    return drawn;
  }

  std::optional<std::string> savedIni_;
  std::string profile_;
  HMODULE pack_ = nullptr;
  HWND theme_ = nullptr, picture_ = nullptr;
  TPINITIALIZEPROC initialize_ = nullptr;
  TPTERMINATEPROC terminate_ = nullptr;
  TPSETDATEPROC setDate_ = nullptr;
  TPSETACTIVEPROC setActive_ = nullptr;
};

TEST_F(AlmanacPack, EveryOrdinalResolvesAndTheStringsAndTabPicturesAreThere) {
  for (int ordinal = 1; ordinal <= 6; ++ordinal)
    EXPECT_NE(GetProcAddress(pack_, MAKEINTRESOURCEA(ordinal)), nullptr) << ordinal;
  char text[256];
  const struct {
    UINT id;
    const char* text;
  } cases[] = {{TPS_VERSION, "01.00"}, {TPS_CONTENT_END, "99991100"}, {TPS_ANIMATION_TAG, "ALMANACA"}};
  for (const auto& c : cases) {
    ASSERT_GT(LoadStringA(pack_, c.id, text, sizeof text), 0) << c.id;
    EXPECT_STREQ(text, c.text);
  }
  for (UINT id : {TPS_TAB_TEXT, TPS_NOTICE_CAPTION, TPS_NOTICE_TEXT, TPS_CREDITS_LINE})
    EXPECT_GT(LoadStringA(pack_, id, text, sizeof text), 0) << id;
  EXPECT_LT(LoadStringA(pack_, TPS_TAB_TEXT, text, sizeof text), TP_TAB_TEXT_CAPACITY);
  const struct {
    int id, width, height;
  } tabs[] = {{TPB_TAB_CLASS1, 32, 23}, {TPB_TAB_CLASS2, 32, 32}, {TPB_TAB_CLASS3, 32, 32}};
  for (const auto& t : tabs) {
    HBITMAP b = LoadBitmapA(pack_, MAKEINTRESOURCEA(t.id));
    ASSERT_NE(b, nullptr) << t.id;
    BITMAP size{};
    GetObjectA(b, sizeof size, &size);
    EXPECT_EQ(size.bmWidth, t.width) << t.id;
    EXPECT_EQ(size.bmHeight, t.height) << t.id;
    DeleteObject(b);
  }
}

TEST_F(AlmanacPack, TerminateBeforeInitializeDoesNothing) {
  EXPECT_EQ(terminate_(theme_), 1);
  EXPECT_EQ(GetDlgItem(theme_, TP_PICTURE_CHILD_ID), nullptr);
}

TEST_F(AlmanacPack, TodayAndTheCalendarsEndsEachShowAPictureOfTheirOwn) {
  Initialize();
  EXPECT_FALSE(IsWindowVisible(picture_));
  RECT client;
  GetClientRect(picture_, &client);
  EXPECT_EQ(client.right, kPicture.right - kPicture.left);
  EXPECT_EQ(client.bottom, kPicture.bottom - kPicture.top);
  SYSTEMTIME now;
  GetLocalTime(&now);
  const auto today = Show(now.wDay, now.wMonth, now.wYear);
  EXPECT_TRUE(IsWindowVisible(picture_));
  const auto first = Show(1, 1, 1600);
  const auto last = Show(31, 12, 9999);
  const auto secondDay = Show(2, 1, 1600);
  const size_t area = static_cast<size_t>(client.right) * client.bottom;
  for (const auto* p : {&today, &first, &last, &secondDay}) EXPECT_GT(Drawn(*p), area * 9 / 10);
  EXPECT_NE(today, first);
  EXPECT_NE(first, last);
  EXPECT_NE(first, secondDay);
  // The same day again gives the same pixels.
  EXPECT_EQ(Show(1, 1, 1600), first);
}

TEST_F(AlmanacPack, TheProfilesPlaceIsReadAndBadTextReadsAsTheDefault) {
  Initialize();
  const auto byDefault = Show(21, 6, 2024);
  WritePrivateProfileStringA("Almanac", "Latitude", "fifty", profile_.c_str());
  WritePrivateProfileStringA("Almanac", "Longitude", "10.0E", profile_.c_str());
  EXPECT_EQ(Show(21, 6, 2024), byDefault);
  WritePrivateProfileStringA("Almanac", "Latitude", "50", profile_.c_str());
  WritePrivateProfileStringA("Almanac", "Longitude", "10", profile_.c_str());
  EXPECT_EQ(Show(21, 6, 2024), byDefault);
  // Far north at midsummer the day is longer, so the sky is drawn otherwise.
  WritePrivateProfileStringA("Almanac", "Latitude", "69.6", profile_.c_str());
  EXPECT_NE(Show(21, 6, 2024), byDefault);
  WritePrivateProfileStringA("Almanac", "Latitude", "-95", profile_.c_str());
  EXPECT_EQ(Show(21, 6, 2024), byDefault);
}

}  // namespace
