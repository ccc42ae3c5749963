// mirthly2.dll as the program loads it: its strings, and the pictures it paints for days
// inside and outside its content, read back from its window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/pack_library.h"
#include "support/program_run.h"
#include "support/temp_folder.h"
#include "themes/pack_contract.h"

namespace {

// The pack with a profile of its own that names the data files built with it.
class CartoonPack : public PackLibraryTest {
 protected:
  void SetUp() override {
    folder_ = temp_.Path() + "\\";
    CreateDirectoryA((folder_ + "cartoons").c_str(), nullptr);
    profile_ = folder_ + "vexlo.ini";
    const std::string data = RunnerFolder() + "\\mirthly\\";
    // August by a relative path from a copy beside the profile, the rest by full paths.
    CopyFileA((data + "Aug1992v.mtf").c_str(), (folder_ + "cartoons\\Aug1992v.mtf").c_str(), FALSE);
    WritePrivateProfileStringA("Mirthly", "Aug1992v", "cartoons\\Aug1992v.mtf", profile_.c_str());
    for (const char* key : {"ColorDatav", "Jul1993v", "Aug1993v", "Jul1992v"})
      WritePrivateProfileStringA("Mirthly", key, (data + key + ".mtf").c_str(), profile_.c_str());
    ASSERT_NO_FATAL_FAILURE(Load("mirthly2.dll", profile_));
  }

  void Initialize() { PackLibraryTest::Initialize("Mirthly"); }

  TempFolder temp_;
  std::string folder_, profile_;
};

TEST_F(CartoonPack, TheStringsAreThere) {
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

TEST_F(CartoonPack, DaysOfTheContentHaveTheirOwnPicturesAndOthersThePlaceholder) {
  Initialize();
  EXPECT_FALSE(IsWindowVisible(picture_));
  // A second call while initialized changes nothing.
  EXPECT_EQ(initialize_(theme_, pack_, &kPackPicture, &kPackPage, TP_PICTURE_CHILD_ID, "Other"), 1);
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
