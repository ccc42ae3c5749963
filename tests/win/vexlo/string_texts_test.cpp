/*
 * Tests what UTILGETSTRING returns for an identifier: fixed texts, nullptr where there is no text,
 * and under 513 the path of the profile. The plain tests use the library in the state they find
 * it, while VexloProfilePath terminates and initializes it again to make it look at the
 * environment anew. Order matters there: the variable or the file beside the program is set up
 * first, then Restart runs, and then the path is asked for.
 */
#include <gtest/gtest.h>
#include <windows.h>
#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "base/string_source.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"

namespace {

TEST(VexloGetString, LibraryAndProgramTexts) {
  struct Case {
    UINT id;
    const char* expected;
  };
  // The name tables are sampled at their ends: twelve months from 544 reach 555 and seven weekdays
  // from 576 reach 582, so a table shifted by one entry fails here.
  const Case cases[] = {
      {514, "VEXLO.HLP"}, {516, "(Untitled)"}, {518, "Segoe UI"},  {544, "January"},
      {555, "December"},  {560, "Jan"},        {571, "Dec"},     {576, "Monday"},
      {582, "Sunday"},    {592, "Mon"},        {598, "Sun"},     {599, "EGA"},
      {601, "SVGA"},      {602, "Anim"},       {603, "S"},       {1, "01.00"},
      {2, "01.00"},       {97, "Vexlo Datebook"}, {128, "VexloPlanner"},
      {4101, "bookshell"}, {4113, "&Day"},
  };
  for (const Case& c : cases) {
    const char* text = UTILGETSTRING(c.id);
    ASSERT_NE(nullptr, text) << c.id;
    EXPECT_STREQ(c.expected, text) << c.id;
  }
}

TEST(VexloGetString, LongTextWithQuotesAndLineFeeds) {
  const char* text = UTILGETSTRING(4132);
  ASSERT_NE(nullptr, text);
  EXPECT_STREQ("The event file:\n\n\"%s\"\n\nis marked \"read only\" and cannot be modified.", text);
}

TEST(VexloGetString, MissingIdentifiersGiveNothing) {
  // 515 and 604 lie between the library's texts and belong to neither table
  for (UINT id : {0u, 515u, 604u, 3000u, 60000u}) EXPECT_EQ(nullptr, UTILGETSTRING(id)) << id;
}

// Keeps twenty pointers, fetches more texts, then looks at the pointers again. A lookup that
// reused a buffer would overwrite the early texts or hand out another address on the second fetch.
TEST(VexloGetString, TextsStayValidWhileOthersAreFetched) {
  std::vector<std::pair<UINT, const char*>> held;
  for (UINT id = 544; id <= 555; ++id) held.emplace_back(id, UTILGETSTRING(id));
  for (UINT id = 4096; id <= 4103; ++id) held.emplace_back(id, UTILGETSTRING(id));
  for (UINT id = 576; id <= 598; ++id) UTILGETSTRING(id);
  for (const auto& [id, text] : held) {
    ASSERT_NE(nullptr, text) << id;
    EXPECT_EQ(text, UTILGETSTRING(id)) << id;
    EXPECT_STREQ(BuiltinString(static_cast<uint16_t>(id)), text) << id;
  }
}

TEST(VexloGetString, CoreLookupGoesThroughTheLibrary) {
  EXPECT_EQ(UTILGETSTRING(4101), LookupString(4101));
  EXPECT_EQ(UTILGETSTRING(513), LookupString(513));
}

TEST(VexloGetString, InitializeNeedsAnInstance) { EXPECT_FALSE(UTILINITIALIZE(nullptr)); }

// Tells an unset variable (nullopt) from a set one, since TearDown has to delete the first and
// write back the second.
std::optional<std::string> Environment(const char* name) {
  char value[1024] = {};
  const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
  return std::string(value, length < sizeof value ? length : 0);
}

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\') + 1);
}

// The profile path is resolved afresh after each UTILINITIALIZE; the fixture restarts
// the library around every case and puts the environment back afterwards.
class VexloProfilePath : public testing::Test {
 protected:
  void SetUp() override { saved_ = Environment("VEXLO_INI"); }
  void TearDown() override {
    // A null value deletes the variable. The restart has to follow, or the library would keep the
    // path resolved for the test just ended.
    SetEnvironmentVariableA("VEXLO_INI", saved_ ? saved_->c_str() : nullptr);
    Restart();
  }
  // A failed ASSERT leaves only this function, not the calling test, and skips installing the
  // lookup.
  static void Restart() {
    UTILTERMINATE();
    ASSERT_TRUE(UTILINITIALIZE(GetModuleHandleA(nullptr)));
    InstallUtilityStringLookup();
  }
  static std::string ProfilePath() {
    const char* path = UTILGETSTRING(513);
    // Constructing a std::string from a null pointer is undefined, so a missing path becomes a
    // visible text instead.
    return path ? path : "(none)";
  }
  std::optional<std::string> saved_;
};

TEST_F(VexloProfilePath, EnvironmentVariableWins) {
  char current[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, current);
  std::string currentDir = current;
  if (currentDir.back() != '\\') currentDir += '\\';
  struct Case {
    const char* value;
    std::string expected;
  };
  const Case cases[] = {
      {"Z:\\tmp\\vexlo test\\planner.ini", "Z:\\tmp\\vexlo test\\planner.ini"},
      {"C:\\users\\me\\..\\you\\vexlo.ini", "C:\\users\\you\\vexlo.ini"},
      // a relative name would send the profile functions to the Windows folder
      {"profiles\\mine.ini", currentDir + "profiles\\mine.ini"},
  };
  for (const Case& c : cases) {
    SetEnvironmentVariableA("VEXLO_INI", c.value);
    Restart();
    EXPECT_EQ(c.expected, ProfilePath()) << c.value;
  }
}

TEST_F(VexloProfilePath, ResolvedOnceUntilTerminate) {
  SetEnvironmentVariableA("VEXLO_INI", "Z:\\tmp\\first.ini");
  Restart();
  const char* first = UTILGETSTRING(513);
  ASSERT_NE(nullptr, first);
  SetEnvironmentVariableA("VEXLO_INI", "Z:\\tmp\\second.ini");
  // Without a restart, both the text and its address stay those of first.ini although the variable
  // now names second.ini.
  EXPECT_STREQ("Z:\\tmp\\first.ini", UTILGETSTRING(513));
  EXPECT_EQ(first, UTILGETSTRING(513));
  Restart();
  EXPECT_EQ("Z:\\tmp\\second.ini", ProfilePath());
}

TEST_F(VexloProfilePath, ApplicationDataFolderWithoutVariableOrPortableFile) {
  const std::string beside = ProgramFolder() + "vexlo.ini";
  if (GetFileAttributesA(beside.c_str()) != INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "a vexlo.ini lies beside the test runner";
  char appData[MAX_PATH] = {};
  ASSERT_EQ(S_OK, SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData));
  for (const char* empty : {static_cast<const char*>(nullptr), ""}) {
    SetEnvironmentVariableA("VEXLO_INI", empty);
    Restart();
    EXPECT_EQ(std::string(appData) + "\\Vexlo\\vexlo.ini", ProfilePath());
    // Nothing in this test creates the folder, so it has to be there once the path has been asked
    // for.
    const DWORD folder = GetFileAttributesA((std::string(appData) + "\\Vexlo").c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, folder);
    EXPECT_TRUE(folder & FILE_ATTRIBUTE_DIRECTORY);
  }
  // the folder is there, so a profile write succeeds
  const std::string path = ProfilePath();
  EXPECT_TRUE(WritePrivateProfileStringA("VexloPathTest", "Key", "1", path.c_str()));
  WritePrivateProfileStringA("VexloPathTest", nullptr, nullptr, path.c_str());
}

TEST_F(VexloProfilePath, PortableFileBesideTheProgram) {
  const std::string beside = ProgramFolder() + "vexlo.ini";
  if (GetFileAttributesA(beside.c_str()) != INVALID_FILE_ATTRIBUTES)
    GTEST_SKIP() << "a vexlo.ini lies beside the test runner";
  // CREATE_NEW fails if the file exists, so the test can only go on with, and later delete, a file
  // of its own.
  HANDLE file = CreateFileA(beside.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  CloseHandle(file);
  SetEnvironmentVariableA("VEXLO_INI", nullptr);
  Restart();
  EXPECT_EQ(beside, ProfilePath());
  // the variable still comes first
  SetEnvironmentVariableA("VEXLO_INI", "Z:\\tmp\\over.ini");
  Restart();
  EXPECT_EQ("Z:\\tmp\\over.ini", ProfilePath());
  // A file left behind would make this test and the application data test skip on the next run.
  DeleteFileA(beside.c_str());
}

}  // namespace
