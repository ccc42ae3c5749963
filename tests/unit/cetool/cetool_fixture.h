#pragma once
// Runs the real cetool in a child process, in a folder of the test's own that also
// takes its working copies.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

struct Result {
  int status;
  std::string out, err;
};

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class CetoolTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vxcetoolXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string File(const char* name) const { return (dir_ / name).string(); }

  // Starts cetool with the arguments, its output in the files named by tag; the
  // child's process id.
  pid_t Start(std::vector<std::string> args, const std::string& tag = "") {
    const std::string out = File(("stdout" + tag).c_str()), err = File(("stderr" + tag).c_str());
    pid_t child = fork();
    if (child == 0) {
      int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(o, 1);
      dup2(e, 2);
      setenv("TMPDIR", dir_.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(CETOOL_PATH)};
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(CETOOL_PATH, argv.data());
      _exit(127);
    }
    return child;
  }

  // Waits for a child that Start made with tag.
  Result Finish(pid_t child, const std::string& tag = "") {
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(File(("stdout" + tag).c_str())),
            Slurp(File(("stderr" + tag).c_str()))};
  }

  // Runs cetool with the arguments, its working copies in the test's folder.
  Result Run(std::vector<std::string> args) { return Finish(Start(std::move(args))); }

  // Runs a command that must succeed.
  void Ok(std::vector<std::string> args) {
    Result r = Run(args);
    ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
  }

  // Files left in the test's folder besides the ones named.
  size_t Leftovers(std::initializer_list<const char*> expected) const {
    size_t n = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind("stdout", 0) == 0 || name.rfind("stderr", 0) == 0) continue;
      bool known = false;
      for (const char* e : expected) known = known || name == e;
      n += known ? 0 : 1;
    }
    return n;
  }

  std::filesystem::path dir_;
};

