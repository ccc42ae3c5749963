#include <gtest/gtest.h>
#include <windows.h>

#include "support/help_recorder.h"
#include "vexlo/utility_lookup.h"
#include "winbase/help.h"
#include "vexlo/vexlo.h"

namespace {

// Every test runs the way the program does after start-up: the utility library knows
// the runner's instance, whose resources are the program's, and the core's string
// lookup goes through it. Help finds the pages installed beside the runner, and asks
// the recorder, never a browser, to open them.
class UtilityLibraryEnvironment : public testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(UTILINITIALIZE(GetModuleHandleA(nullptr)));
    InstallUtilityStringLookup();
    BuildHelpFilePath();
    InstallHelpRecorder();
  }
  void TearDown() override { UTILTERMINATE(); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::AddGlobalTestEnvironment(new UtilityLibraryEnvironment);
  return RUN_ALL_TESTS();
}
