/*
 * Tests UTILVERSION, which compares a six-byte version field with a text (modes 2 and 6) or stores
 * the text in it (mode 1), and also UTILFILEEXISTS and UTILDISPLAYCLASS. The version tests keep
 * their fields in a GuardedField, so that a write just past the sixth byte shows up. The file test
 * builds its own temporary folder, and the display test works out the expected class from the
 * current screen.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstring>
#include <string>

#include "vexlo/vexlo.h"

namespace {

// A six-byte version field followed by guard bytes that must never change.
struct GuardedField {
  std::array<char, 10> bytes;
  // Copies exactly six bytes, so the argument must have that many: a five-character literal brings
  // its terminator along, and a sixth character takes the terminator's place.
  explicit GuardedField(const char* six) {
    bytes.fill('#');
    std::memcpy(bytes.data(), six, 6);
  }
  char* field() { return bytes.data(); }
  bool GuardIntact() const { return std::string(bytes.data() + 6, 4) == "####"; }
};

TEST(VexloVersion, ComparesFieldWithText) {
  struct Case {
    const char field[6];
    const char* text;
    BOOL older;  // mode 2
    BOOL newer;  // mode 6
  };
  const Case cases[] = {
      {"01.00", "01.00", FALSE, FALSE},
      {"00.99", "01.00", TRUE, FALSE},
      {"01.10", "01.00", FALSE, TRUE},
      {"01.00", "01.10", TRUE, FALSE},
      {"01.09", "01.10", TRUE, FALSE},
      {"02.00", "01.10", FALSE, TRUE},
      {"10.00", "09.99", FALSE, TRUE},
      // a field that is not a version is refused as older, never taken as newer
      {"1.000", "01.00", TRUE, FALSE},
      {"01,00", "01.00", TRUE, FALSE},
      {"ab.cd", "01.00", TRUE, FALSE},
      {"01.0", "01.00", TRUE, FALSE},
      {"", "01.00", TRUE, FALSE},
      // nor can anything be compared with a text that is not a version
      {"01.00", "01.000", TRUE, FALSE},
      {"01.00", "1.00", TRUE, FALSE},
      {"01.00", "", TRUE, FALSE},
  };
  for (const Case& c : cases) {
    GuardedField field(c.field);
    EXPECT_EQ(c.older, UTILVERSION(field.field(), 2, c.text)) << c.field << " vs " << c.text;
    EXPECT_EQ(c.newer, UTILVERSION(field.field(), 6, c.text)) << c.field << " vs " << c.text;
    EXPECT_EQ(0, std::memcmp(field.field(), c.field, 6)) << "comparing changed " << c.field;
    EXPECT_TRUE(field.GuardIntact()) << c.field;
  }
}

TEST(VexloVersion, FieldWithoutTerminatorIsReadInItsSixBytes) {
  // The X sits where the terminator would be, so reading the field as a C string would run on into
  // the guard bytes. Its version is still 01.10, newer than 01.00.
  GuardedField field("01.10X");
  EXPECT_FALSE(UTILVERSION(field.field(), 2, "01.00"));
  EXPECT_TRUE(UTILVERSION(field.field(), 6, "01.00"));
}

TEST(VexloVersion, StoreWritesExactlyTheSixBytes) {
  // Six X's, so that the terminator too has to be written and cannot be left over from before.
  GuardedField field("XXXXXX");
  ASSERT_TRUE(UTILVERSION(field.field(), 1, "01.10"));
  EXPECT_EQ(0, std::memcmp(field.field(), "01.10\0", 6));
  EXPECT_TRUE(field.GuardIntact());
  EXPECT_FALSE(UTILVERSION(field.field(), 2, "01.10"));
  EXPECT_FALSE(UTILVERSION(field.field(), 6, "01.10"));
}

TEST(VexloVersion, StoreRefusesWhatIsNotAVersion) {
  for (const char* text : {"01.000", "1.0", "", "abcdefghijkl", static_cast<const char*>(nullptr)}) {
    GuardedField field("01.00");
    EXPECT_FALSE(UTILVERSION(field.field(), 1, text)) << (text ? text : "(null)");
    EXPECT_EQ(0, std::memcmp(field.field(), "01.00\0", 6));
    EXPECT_TRUE(field.GuardIntact());
  }
}

TEST(VexloVersion, UnknownModesAndMissingField) {
  GuardedField field("01.00");
  // 00.50 is below the field's 01.00, so a mode handled like 6 by mistake would answer TRUE.
  for (int mode : {0, 3, 4, 5, 7, -1}) EXPECT_FALSE(UTILVERSION(field.field(), mode, "00.50")) << mode;
  EXPECT_TRUE(field.GuardIntact());
  // A missing field counts as older, like an unreadable one.
  EXPECT_TRUE(UTILVERSION(nullptr, 2, "01.00"));
  EXPECT_FALSE(UTILVERSION(nullptr, 6, "01.00"));
  EXPECT_FALSE(UTILVERSION(nullptr, 1, "01.00"));
}

TEST(VexloFileExists, FilesOnlyNotFolders) {
  char base[MAX_PATH] = {};
  ASSERT_GT(GetTempPathA(MAX_PATH, base), 0u);
  const std::string folder = std::string(base) + "vexlo-exists-" + std::to_string(GetTickCount());
  ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
  const std::string file = folder + "\\present.ce";
  HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, handle);
  CloseHandle(handle);
  struct Case {
    std::string path;
    BOOL expected;
  };
  const Case cases[] = {
      {file, TRUE},
      {folder, FALSE},
      {folder + "\\", FALSE},
      {folder + "\\absent.ce", FALSE},
      {folder + "\\nowhere\\absent.ce", FALSE},
      {"", FALSE},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, UTILFILEEXISTS(c.path.c_str())) << c.path;
  EXPECT_FALSE(UTILFILEEXISTS(nullptr));
  // The file goes first, because RemoveDirectoryA removes only an empty folder.
  DeleteFileA(file.c_str());
  RemoveDirectoryA(folder.c_str());
}

TEST(VexloDisplayClass, FollowsTheScreen) {
  HDC screen = GetDC(nullptr);
  ASSERT_TRUE(screen);
  const bool square = GetDeviceCaps(screen, ASPECTX) == GetDeviceCaps(screen, ASPECTY);
  const int width = GetDeviceCaps(screen, HORZRES);
  const int height = GetDeviceCaps(screen, VERTRES);
  ReleaseDC(nullptr, screen);
  // Pixel shape and height are tested first. With square pixels, 640 x 400 gives 1, 800 x 600
  // gives 2 and 1024 x 768 gives 3, while 1280 x 720 stays at 2 because it is too low for 3.
  const int expected = (!square || height < 480) ? 1 : (width >= 1024 && height >= 768) ? 3 : 2;
  EXPECT_EQ(expected, UTILDISPLAYCLASS());
}

}  // namespace
