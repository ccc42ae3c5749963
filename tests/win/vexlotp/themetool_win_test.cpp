// themetool.exe under Windows: an animation description named by a path with
// backslashes finds its pictures beside it, whatever the current folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace {

std::string RunnerFolder() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string folder = self;
  return folder.substr(0, folder.find_last_of('\\'));
}

// Runs themetool.exe with arguments and waits; its exit status, or ~0 when it did not start.
DWORD Themetool(const std::string& arguments) {
  const std::string exe = RunnerFolder() + "\\themetool.exe";
  std::string line = "\"" + exe + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process))
    return ~0u;
  WaitForSingleObject(process.hProcess, 30000);
  DWORD status = ~0u;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return status;
}

// An 8 x 8 picture of 16 colours, all of colour 9.
std::vector<char> Picture() {
  const uint32_t pixels = 4 * 8, at = 14 + 40 + 64;
  std::vector<char> f(at + pixels, static_cast<char>(0x99));
  std::memset(f.data(), 0, at);
  auto put32 = [&](size_t where, uint32_t v) { std::memcpy(&f[where], &v, 4); };
  f[0] = 'B';
  f[1] = 'M';
  put32(2, static_cast<uint32_t>(f.size()));
  put32(10, at);
  put32(14, 40);
  put32(18, 8);
  put32(22, 8);
  f[26] = 1;
  f[28] = 4;
  put32(34, pixels);
  return f;
}

TEST(ThemetoolWin, DescriptionFindsItsPicturesBesideIt) {
  TempFolder folder;
  const std::string pictures = folder.Path() + "\\pictures";
  ASSERT_TRUE(CreateDirectoryA(pictures.c_str(), nullptr));
  const std::vector<char> bmp = Picture();
  std::ofstream(pictures + "\\dot.bmp", std::ios::binary).write(bmp.data(), static_cast<std::streamsize>(bmp.size()));
  std::ofstream(pictures + "\\show.txt", std::ios::binary)
      << "animation sprite\r\nrect 0 0 8 8\r\npicture dot dot.bmp\r\nobject o cels=dot\r\nstep s ticks=1 objects=o\r\n";
  const std::string out = folder.File("show.anim");
  EXPECT_EQ(0u, Themetool("anim \"" + out + "\" --tag MIRTHLYA \"" + pictures + "\\show.txt\""));
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(out.c_str()));
}

}  // namespace
