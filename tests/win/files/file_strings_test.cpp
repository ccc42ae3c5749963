#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "base/string_source.h"

namespace {

// The resource compiler and the C++ compiler read the same string table source; the
// texts with quotes and line feeds must come out identical from both.
TEST(FileStrings, ResourceTableMatchesBuiltInTable) {
  const UINT ids[] = {129, 4129, 4131, 4132, 4133, 4134, 4135, 4136, 4137,
                      4138, 4144, 4145, 4148, 4149, 4150, 4151, 4152, 4153,
                      4154, 4155, 4156, 4272};
  for (UINT id : ids) {
    char loaded[512] = {};
    int n = LoadStringA(GetModuleHandleA(nullptr), id, loaded, sizeof loaded);
    ASSERT_GT(n, 0) << id;
    const char* builtin = BuiltinString(static_cast<uint16_t>(id));
    ASSERT_NE(builtin, nullptr) << id;
    EXPECT_EQ(std::string(loaded), std::string(builtin)) << id;
  }
  EXPECT_STREQ(BuiltinString(4132),
               "The event file:\n\n\"%s\"\n\nis marked \"read only\" and cannot be modified.");
}

}  // namespace
