#include <gtest/gtest.h>
#include <windows.h>
#include "vexlo/string_source.h"
int VexloDummy();
TEST(Smoke, StringTableOfTheRunnerLoads) {
  char buf[64] = {};
  ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), 4101, buf, sizeof buf), 0);
  EXPECT_STREQ("bookshell", buf);
  EXPECT_STREQ("bookshell", BuiltinString(4101));
  EXPECT_GT(VexloDummy(), 0);
}
