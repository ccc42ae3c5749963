#pragma once
// Inputs for the compression tests, made in code: English-like text, a 4-bit picture
// of a simple scene, random bytes and runs.
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

inline uint32_t Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

inline std::vector<uint8_t> Text(size_t size, uint32_t seed = 1) {
  static const char* const words[] = {
      "the", "meeting", "with", "Anna", "on", "Tuesday", "at", "noon", "about", "the",
      "garden", "party", "and", "a", "call", "to", "the", "office", "before", "lunch",
      "remember", "tickets", "for", "Friday", "evening", "train", "dentist", "9:30",
      "birthday", "of", "Paul", "weekly", "review", "budget", "report", "is", "due"};
  std::vector<uint8_t> out;
  uint32_t state = seed;
  int inLine = 0;
  while (out.size() < size) {
    const std::string w = words[Next(state) % (sizeof words / sizeof *words)];
    out.insert(out.end(), w.begin(), w.end());
    inLine += static_cast<int>(w.size()) + 1;
    if (Next(state) % 9 == 0) out.push_back(Next(state) % 2 ? ',' : '.');
    if (inLine > 60) {
      out.push_back('\r');
      out.push_back('\n');
      inLine = 0;
    } else {
      out.push_back(' ');
    }
  }
  out.resize(size);
  return out;
}

// A 4-bit picture's pixel rows (two pixels a byte, rows padded to 4 bytes): sky bands,
// a sun, hills and a few scattered dots.
inline std::vector<uint8_t> Picture(int width, int height, uint32_t seed = 7) {
  const int stride = ((width * 4 + 31) / 32) * 4;
  std::vector<uint8_t> out(static_cast<size_t>(stride) * height, 0);
  uint32_t state = seed;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int c = y < height / 3 ? 11 : (y < height / 2 ? 3 : 2);
      const int dx = x - width * 3 / 4, dy = y - height / 5;
      if (dx * dx + dy * dy < (width / 10) * (width / 10)) c = 14;
      const int hill = height / 2 + (x * 37 % 23) - ((x - width / 2) * (x - width / 2)) / (width * 2 + 1);
      if (y > hill) c = 10;
      if (y > hill + 20 && (x / 6 + y / 6) % 2 == 0) c = 2;
      if (Next(state) % 97 == 0) c = 0;
      uint8_t& b = out[static_cast<size_t>(y) * stride + x / 2];
      b = x % 2 ? static_cast<uint8_t>(b | c) : static_cast<uint8_t>(c << 4);
    }
  return out;
}

inline std::vector<uint8_t> Random(size_t size, uint32_t seed = 3) {
  std::vector<uint8_t> out(size);
  uint32_t state = seed;
  for (uint8_t& b : out) b = static_cast<uint8_t>(Next(state));
  return out;
}

}  // namespace sample
