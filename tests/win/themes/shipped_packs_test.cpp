// What every theme pack the program ships answers alike, whichever it is: all six
// ordinals resolve, and TPTERMINATE before TPINITIALIZE succeeds and makes nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include "support/pack_library.h"
#include "support/temp_folder.h"
#include "themes/pack_contract.h"

namespace {

class ShippedPack : public PackLibraryTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Load(GetParam(), folder_.File("vexlo.ini"))); }

  TempFolder folder_;
};

TEST_P(ShippedPack, EveryOrdinalResolves) {
  for (int ordinal = 1; ordinal <= 6; ++ordinal)
    EXPECT_NE(GetProcAddress(pack_, MAKEINTRESOURCEA(ordinal)), nullptr) << ordinal;
}

TEST_P(ShippedPack, TerminateBeforeInitializeDoesNothing) {
  EXPECT_EQ(terminate_(theme_), 1);
  EXPECT_EQ(GetDlgItem(theme_, TP_PICTURE_CHILD_ID), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ShippedPack, testing::Values("valmanac.dll", "mirthly2.dll"));

}  // namespace
