#pragma once
// Runs themetool as a program with its output in files of a scratch folder, and the
// small .bmp files the tests give it.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "vexlotp/little_endian.h"

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string out, err;
};

inline std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void Spit(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A .bmp file as themetool writes them: file header, 40-byte header with the pixel
// byte count, colour table, rows. pixel(x, y) gives each palette index.
template <typename Pixel>
std::string Bmp(int width, int height, int bits, Pixel pixel) {
  const size_t colors = bits <= 8 ? size_t{1} << bits : 0;
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  const size_t at = 14 + 40 + 4 * colors;
  std::vector<uint8_t> f(at + stride * height, 0);
  f[0] = 'B';
  f[1] = 'M';
  WriteLe32(&f[2], static_cast<uint32_t>(f.size()));
  WriteLe32(&f[10], static_cast<uint32_t>(at));
  WriteLe32(&f[14], 40);
  WriteLe32(&f[18], static_cast<uint32_t>(width));
  WriteLe32(&f[22], static_cast<uint32_t>(height));
  WriteLe16(&f[26], 1);
  WriteLe16(&f[28], static_cast<uint16_t>(bits));
  WriteLe32(&f[34], static_cast<uint32_t>(stride * height));
  for (size_t k = 0; k < colors; ++k) {
    f[54 + 4 * k] = static_cast<uint8_t>(k * 17);
    f[55 + 4 * k] = static_cast<uint8_t>(255 - k);
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned v = pixel(x, y);
      uint8_t* row = &f[at + stride * y];
      if (bits == 1)
        row[x / 8] |= static_cast<uint8_t>((v & 1u) << (7 - x % 8));
      else if (bits == 4)
        row[x / 2] |= static_cast<uint8_t>(x % 2 ? v : v << 4);
      else if (bits == 8)
        row[x] = static_cast<uint8_t>(v);
      else if (bits == 24)
        row[3 * x] = row[3 * x + 1] = row[3 * x + 2] = static_cast<uint8_t>(v);
    }
  return std::string(f.begin(), f.end());
}

// Runs themetool with args; its output goes through files in dir.
inline Result RunThemetool(const fs::path& dir, std::vector<std::string> args) {
  const std::string out = (dir / "stdout").string(), err = (dir / "stderr").string();
  pid_t child = fork();
  if (child == 0) {
    int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(o, 1);
    dup2(e, 2);
    std::vector<char*> argv{const_cast<char*>(THEMETOOL_PATH)};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(THEMETOOL_PATH, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  fs::remove(out);
  fs::remove(err);
  return r;
}

