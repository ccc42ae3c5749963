// mirthly2.dll as the program loads it: its ordinals, and the pictures it paints for days
// inside and outside its content, read back from its window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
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

// The pack loaded from beside the test program, with a profile of its own that names
// the data files built with it; the Theme window stand-in is a visible top-level window.
class CartoonPack : public testing::Test {
 protected:
  void SetUp() override {
    savedIni_ = Environment("VEXLO_INI");
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    folder_ = std::string(temp) + "mirthly-test\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
    CreateDirectoryA((folder_ + "cartoons").c_str(), nullptr);
    profile_ = folder_ + "vexlo.ini";
    DeleteFileA(profile_.c_str());
    const std::string data = ProgramFolder() + "mirthly\\";
    // August by a relative path from a copy beside the profile, the rest by full paths.
    CopyFileA((data + "Aug1992v.mtf").c_str(), (folder_ + "cartoons\\Aug1992v.mtf").c_str(), FALSE);
    WritePrivateProfileStringA("Mirthly", "Aug1992v", "cartoons\\Aug1992v.mtf", profile_.c_str());
    for (const char* key : {"ColorDatav", "Jul1993v", "Aug1993v", "Jul1992v"})
      WritePrivateProfileStringA("Mirthly", key, (data + key + ".mtf").c_str(), profile_.c_str());
    SetEnvironmentVariableA("VEXLO_INI", profile_.c_str());
    RestartUtility();

    pack_ = LoadLibraryA((ProgramFolder() + "mirthly2.dll").c_str());
    ASSERT_NE(pack_, nullptr);
    initialize_ = Entry<TPINITIALIZEPROC>(pack_, 2);
    terminate_ = Entry<TPTERMINATEPROC>(pack_, 3);
    setDate_ = Entry<TPSETDATEPROC>(pack_, 4);
    setActive_ = Entry<TPSETACTIVEPROC>(pack_, 5);
    ASSERT_TRUE(initialize_ && terminate_ && setDate_ && setActive_);
    theme_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 420, nullptr,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(theme_, nullptr);
  }
  void TearDown() override {
    if (terminate_) terminate_(theme_);
    if (theme_) DestroyWindow(theme_);
    if (pack_) FreeLibrary(pack_);
    SetEnvironmentVariableA("VEXLO_INI", savedIni_ ? savedIni_->c_str() : nullptr);
    RestartUtility();
  }

  void Initialize() {
    const RECT picture{20, 30, 320, 400};
    const RECT page{0, 0, 400, 420};
    ASSERT_EQ(initialize_(theme_, pack_, &picture, &page, TP_PICTURE_CHILD_ID, "Mirthly"), 1);
    picture_ = GetDlgItem(theme_, TP_PICTURE_CHILD_ID);
    ASSERT_NE(picture_, nullptr);
  }

  // The picture window's pixels after showing the day (day of the month from 1).
  std::vector<uint32_t> Show(int day, int month, int year, int16_t* result = nullptr) {
    const int16_t r = setDate_(static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1),
                               static_cast<int16_t>(year));
    if (result) *result = r;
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

  std::optional<std::string> savedIni_;
  std::string folder_, profile_;
  HMODULE pack_ = nullptr;
  HWND theme_ = nullptr, picture_ = nullptr;
  TPINITIALIZEPROC initialize_ = nullptr;
  TPTERMINATEPROC terminate_ = nullptr;
  TPSETDATEPROC setDate_ = nullptr;
  TPSETACTIVEPROC setActive_ = nullptr;
};

TEST_F(CartoonPack, EveryOrdinalResolvesAndTheStringsAreThere) {
  for (int ordinal = 1; ordinal <= 6; ++ordinal)
    EXPECT_NE(GetProcAddress(pack_, MAKEINTRESOURCEA(ordinal)), nullptr) << ordinal;
  char text[256];
  const struct {
    UINT id;
    const char* text;
  } cases[] = {{TPS_VERSION, "01.00"}, {TPS_CONTENT_END, "19930700"}, {1007, "MIRTHLY2"},
               {TPS_ANIMATION_TAG, "MIRTHLYA"}, {TPS_NOTICE_CAPTION, "The Mirthly Theme Pack"},
               {100, "Tp.Mirthly.0200"}, {21, "ColorData"}};
  for (const auto& c : cases) {
    ASSERT_GT(LoadStringA(pack_, c.id, text, sizeof text), 0) << c.id;
    EXPECT_STREQ(text, c.text);
  }
  ASSERT_GT(LoadStringA(pack_, TPS_NOTICE_TEXT, text, sizeof text), 0);
  EXPECT_EQ(std::string(text).rfind("Thank you for enjoying The Mirthly with us.  Your cartoons will elapse as of %s 1, %d.", 0), 0u);
  EXPECT_NE(std::string(text).find("555-01"), std::string::npos);
  for (int id : {TPB_TAB_CLASS1, TPB_TAB_CLASS2, TPB_TAB_CLASS3, TPB_NOTICE}) {
    HBITMAP b = LoadBitmapA(pack_, MAKEINTRESOURCEA(id));
    EXPECT_NE(b, nullptr) << id;
    DeleteObject(b);
  }
  for (int id : {1001, 1002, 1003}) EXPECT_NE(FindResourceA(pack_, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(256)), nullptr);
}

TEST_F(CartoonPack, TerminateBeforeInitializeDoesNothing) {
  EXPECT_EQ(terminate_(theme_), 1);
  EXPECT_EQ(GetDlgItem(theme_, TP_PICTURE_CHILD_ID), nullptr);
}

TEST_F(CartoonPack, DaysOfTheContentHaveTheirOwnPicturesAndOthersThePlaceholder) {
  Initialize();
  EXPECT_FALSE(IsWindowVisible(picture_));
  const RECT picture{20, 30, 320, 400};
  const RECT page{0, 0, 400, 420};
  // A second call while initialized changes nothing.
  EXPECT_EQ(initialize_(theme_, pack_, &picture, &page, TP_PICTURE_CHILD_ID, "Other"), 1);
  int16_t result = -1;
  const auto august4 = Show(4, 8, 1992, &result);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(IsWindowVisible(picture_));
  const auto august5 = Show(5, 8, 1992, &result);
  EXPECT_EQ(result, 1);
  const auto monday = Show(3, 8, 1992, &result);  // from the weekly file
  EXPECT_EQ(result, 1);
  const auto july31 = Show(31, 7, 1993, &result);
  EXPECT_EQ(result, 1);
  const auto after = Show(1, 8, 1993, &result);
  EXPECT_EQ(result, 0);
  const auto before = Show(31, 7, 1992, &result);
  EXPECT_EQ(result, 0);
  const auto noKey = Show(4, 9, 1992, &result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(august4, august5);
  EXPECT_NE(august4, monday);
  EXPECT_NE(august4, after);
  EXPECT_NE(july31, after);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after, noKey);
  // The picture is drawn, not left as the white background: most of even the smallest
  // cartoon (214 x 268) is coloured.
  size_t coloured = 0;
  for (uint32_t p : august4) coloured += p != 0xFFFFFF;
  EXPECT_GT(coloured, 214u * 268u * 2 / 3);
}

TEST_F(CartoonPack, ADataFileWithAnotherTagShowsThePlaceholder) {
  const std::string fake = folder_ + "fake.mtf";
  std::vector<char> bytes(800, 0);
  std::memcpy(bytes.data() + 4, "MIRTHLY3", 9);
  std::memcpy(bytes.data() + 762, "01.00", 6);
  std::ofstream(fake, std::ios::binary).write(bytes.data(), bytes.size());
  WritePrivateProfileStringA("Mirthly", "Aug1992v", fake.c_str(), profile_.c_str());
  WritePrivateProfileStringA("Mirthly", "Aug1992x", fake.c_str(), profile_.c_str());
  Initialize();
  int16_t result = -1;
  const auto shown = Show(4, 8, 1992, &result);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(shown, Show(1, 8, 1993));
}

}  // namespace
