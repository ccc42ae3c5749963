// valmanac.dll as the program loads it: its strings and tab pictures, the day's picture read
// back from its window for today and the calendar's first and last days, and the place
// read from its profile section.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/pack_library.h"
#include "support/temp_folder.h"
#include "themes/pack_contract.h"

namespace {

// The pack with a profile of its own.
class AlmanacPack : public PackLibraryTest {
 protected:
  void SetUp() override {
    profile_ = folder_.File("vexlo.ini");
    ASSERT_NO_FATAL_FAILURE(Load("valmanac.dll", profile_));
  }

  void Initialize() { PackLibraryTest::Initialize("Almanac"); }

  // The picture of the day; the almanac draws every day of the calendar.
  std::vector<uint32_t> Show(int day, int month, int year) {
    int16_t result = 0;
    std::vector<uint32_t> pixels = PackLibraryTest::Show(day, month, year, &result);
    EXPECT_EQ(result, 1);
    return pixels;
  }

  // How many pixels are neither the window's white background nor black.
  static size_t Drawn(const std::vector<uint32_t>& pixels) {
    size_t drawn = 0;
    for (uint32_t p : pixels) drawn += p != 0xFFFFFF && p != 0;
    return drawn;
  }

  TempFolder folder_;
  std::string profile_;
};

TEST_F(AlmanacPack, TheStringsAndTabPicturesAreThere) {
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

TEST_F(AlmanacPack, TodayAndTheCalendarsEndsEachShowAPictureOfTheirOwn) {
  Initialize();
  EXPECT_FALSE(IsWindowVisible(picture_));
  RECT client;
  GetClientRect(picture_, &client);
  EXPECT_EQ(client.right, kPackPicture.right - kPackPicture.left);
  EXPECT_EQ(client.bottom, kPackPicture.bottom - kPackPicture.top);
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
