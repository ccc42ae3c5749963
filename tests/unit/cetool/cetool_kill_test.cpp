// Saves killed at random moments: after every kill the file is the one before the add
// or the one after it, never something in between; what the killed processes leave
// behind is removed by the next start once its owners are gone. Runs for a few
// seconds; VEXLO_KILL_SECONDS asks for longer.
#include <signal.h>
#include <sys/stat.h>
#include <time.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>
#include <string>

#include "cetool_fixture.h"

namespace {

int Seconds() {
  const char* text = std::getenv("VEXLO_KILL_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 3;
}

size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

using CetoolKillTest = CetoolTest;

TEST_F(CetoolKillTest, KilledSavesLeaveTheFileWholeAndTheNextStartCleansUp) {
  const std::string f = File("k.ce");
  Ok({"new", f});
  std::mt19937 random(12345);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(Seconds());
  size_t events = 0;
  int kills = 0, rounds = 0;
  // A day of its own for every event keeps clear of the per-day limit. The rounds run
  // for the time asked and at least as many as are checked below, however slow the
  // machine is.
  constexpr int kLeastRounds = 11;
  for (int day = 0; std::chrono::steady_clock::now() < end || rounds < kLeastRounds; ++day, ++rounds) {
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", 2001 + day / 336, 1 + day / 28 % 12, 1 + day % 28);
    pid_t child = Start({"add", f, date, "08:00", "E" + std::to_string(day)});
    // Anywhere from at once to after the save is done.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 8000));
    kills += kill(child, SIGKILL) == 0 ? 1 : 0;
    Finish(child);
    Result r = Run({"days", f, "2001-01-01", "2099-12-31"});
    ASSERT_EQ(r.status, 0) << "round " << rounds << ": " << r.err;
    const size_t now = Lines(r.out);
    ASSERT_TRUE(now == events || now == events + 1) << "round " << rounds << ": " << events << " then " << now;
    events = now;
  }
  EXPECT_GT(rounds, 10);
  // What is left goes once its owner is gone and it has not been written for a while.
  struct timespec old[2] = {{time(nullptr) - 60, 0}, {time(nullptr) - 60, 0}};
  for (auto& entry : std::filesystem::directory_iterator(dir_))
    utimensat(AT_FDCWD, entry.path().c_str(), old, 0);
  Ok({"days", f, "2001-01-01", "2001-01-01"});
  EXPECT_EQ(Leftovers({"k.ce"}), 0u) << kills << " kills in " << rounds << " rounds";
}

}  // namespace
