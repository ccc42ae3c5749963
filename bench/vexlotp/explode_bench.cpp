// The explode decoder's throughput (MB of output a second) on 4-bit pictures, text and
// random bytes, next to a plain bit-at-a-time decoder of the same streams (counter
// x_bit_at_a_time: how many times faster ours is, timed in the same run); the encoder's
// throughput, and its output size next to node-pkware's for the same input, literal mode
// and dictionary (counter size_vs_node_pkware, when the test command has installed it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "bit_at_a_time.h"
#include "vexlotp/explode.h"
#include "vexlotp/implode.h"

namespace {

// Steps a linear congruential generator modulo 2^32. The lowest bits of such a generator repeat
// after short cycles, so the low 8 are dropped. The same seed gives the same data in every run.
uint32_t Next(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// One day's 4-bit picture, 268 x 334: sky, sun, hills, a striped field, scattered dots.
std::vector<uint8_t> Picture(uint32_t day) {
  // Two pixels share a byte, so a row needs 134 bytes; the stride rounds that up to a multiple of
  // 4, which leaves two zero bytes at the end of each row.
  const int width = 268, height = 334, stride = 136;
  std::vector<uint8_t> out(static_cast<size_t>(stride) * height, 0);
  uint32_t state = day * 7919 + 1;
  const int sunX = 40 + static_cast<int>(day * 13 % 190), sunY = 30 + static_cast<int>(day % 40);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // The layers are painted in order and a later one replaces an earlier one: background band,
      // sun disc of radius 20, hill, stripes, dots.
      int c = y < height / 3 ? 11 : (y < height / 2 ? 3 : 9);
      const int dx = x - sunX, dy = y - sunY;
      if (dx * dx + dy * dy < 400) c = 14;
      // A sawtooth of period 29 minus a parabola centred on x = 134. For day 0 the edge is row 167
      // + 25 - 0 = 192 at x = 134 and row 167 + 0 - 59 = 108 at x = 0.
      const int hill = height / 2 + static_cast<int>((x * (day % 5 + 3)) % 29) - ((x - 134) * (x - 134)) / 300;
      if (y > hill) c = 10;
      if (y > hill + 25 && (x / 7 + y / 5 + static_cast<int>(day)) % 3 == 0) c = 2;
      if (Next(state) % 211 == 0) c = 0;
      uint8_t& b = out[static_cast<size_t>(y) * stride + x / 2];
      // The even pixel sets the high half and clears the low one, then the odd pixel fills the low
      // half, so x must run upwards. Colours 11 and 9 give 0xB0, then 0xB9.
      b = x % 2 ? static_cast<uint8_t>(b | c) : static_cast<uint8_t>(c << 4);
    }
  return out;
}

std::vector<uint8_t> Text(size_t size, uint32_t seed) {
  static const char* const words[] = {
      "the", "meeting", "with", "Anna", "on", "Tuesday", "at", "noon", "about", "the", "garden",
      "party", "and", "a", "call", "to", "the", "office", "before", "lunch", "remember", "tickets",
      "for", "Friday", "evening", "train", "dentist", "birthday", "of", "Paul", "weekly", "review",
      "budget", "report", "is", "due", "tomorrow", "morning", "bring", "the", "slides"};
  std::vector<uint8_t> out;
  uint32_t state = seed;
  while (out.size() < size) {
    const std::string w = words[Next(state) % (sizeof words / sizeof *words)];
    out.insert(out.end(), w.begin(), w.end());
    out.push_back(Next(state) % 11 == 0 ? '\n' : ' ');
  }
  // The loop stops after a whole word and its separator, so the surplus is cut here, possibly
  // inside a word.
  out.resize(size);
  return out;
}

std::vector<uint8_t> Random(size_t size, uint32_t seed) {
  std::vector<uint8_t> out(size);
  // seed is a by-value parameter and serves as the generator's state, so the caller's value stays
  // as it was.
  for (uint8_t& b : out) b = static_cast<uint8_t>(Next(seed));
  return out;
}

// A set of inputs, each compressed as a stream of its own (as records are).
struct DataSet {
  int literalMode;
  std::vector<std::vector<uint8_t>> inputs;
  std::vector<std::vector<uint8_t>> streams;
  // Total uncompressed size of the inputs; throughput is reported against this, not against the
  // size of the streams.
  size_t bytes = 0;
};

DataSet Make(const std::string& name) {
  DataSet set;
  if (name == "picture4bit") {
    set.literalMode = 0;
    // 24 pictures of 136 * 334 = 45424 bytes make 1090176 bytes, close to the 1048576 bytes of
    // each of the other two sets.
    for (uint32_t d = 0; d < 24; ++d) set.inputs.push_back(Picture(d));
  } else if (name == "text") {
    set.literalMode = 1;
    for (uint32_t k = 0; k < 16; ++k) set.inputs.push_back(Text(65536, k + 1));
  } else {
    // Any name not matched above ends up here, so a misspelt one silently measures random bytes.
    set.literalMode = 0;
    for (uint32_t k = 0; k < 16; ++k) set.inputs.push_back(Random(65536, k + 1));
  }
  for (const auto& in : set.inputs) {
    std::vector<uint8_t> stream;
    Implode(in, set.literalMode, 4096, stream);
    set.streams.push_back(std::move(stream));
    set.bytes += in.size();
  }
  return set;
}

const DataSet& Set(const std::string& name) {
  // Built on first use and kept, so benchmarks of the same name share one set and its compression
  // stays outside their timed loops. Adding to a std::map does not move its elements, so
  // references handed out earlier stay valid.
  static std::map<std::string, DataSet> sets;
  auto it = sets.find(name);
  if (it == sets.end()) it = sets.emplace(name, Make(name)).first;
  return it->second;
}

// Seconds per pass of the bit-at-a-time decoder over the set.
double BaselineSecondsPerPass(const DataSet& set) {
  std::vector<uint8_t> out(1 << 20);
  int passes = 0;
  const auto start = std::chrono::steady_clock::now();
  double elapsed = 0;
  // Runs at least one pass and goes on until 0.3 s have gone by, so that the average rests on more
  // than a clock tick or two.
  do {
    for (const auto& s : set.streams) benchmark::DoNotOptimize(ExplodeBitAtATime(s, out));
    ++passes;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  } while (elapsed < 0.3);
  return elapsed / passes;
}

// This hides the library function of the same name inside the namespace, so the body has to write
// ::Explode to reach the decoder. Implode below does the same.
void Explode(benchmark::State& state, const std::string& name) {
  const DataSet& set = Set(name);
  std::vector<uint8_t> out(1 << 20);
  ExplodeResult r;
  // An untimed check before measuring: it compares the decoded sizes, not the bytes.
  for (size_t k = 0; k < set.streams.size(); ++k) {
    ::Explode(set.streams[k], out, r);
    if (r.written != set.inputs[k].size()) state.SkipWithError("stream does not decode");
  }
  // Timed by hand with the clock that BaselineSecondsPerPass uses, so both sides of the ratio are
  // seconds per pass over the same set.
  const auto start = std::chrono::steady_clock::now();
  int64_t passes = 0;
  for (auto _ : state) {
    for (const auto& s : set.streams) {
      ::Explode(s, out, r);
      benchmark::DoNotOptimize(out.data());
    }
    ++passes;
  }
  const double ours = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / passes;
  state.SetBytesProcessed(passes * static_cast<int64_t>(set.bytes));
  // Baseline time over our time: 12 ms against 3 ms gives 4.
  state.counters["x_bit_at_a_time"] = BaselineSecondsPerPass(set) / ours;
}

void BitAtATime(benchmark::State& state, const std::string& name) {
  const DataSet& set = Set(name);
  std::vector<uint8_t> out(1 << 20);
  for (auto _ : state)
    for (const auto& s : set.streams) benchmark::DoNotOptimize(ExplodeBitAtATime(s, out));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(set.bytes));
}

// node-pkware's stream size for one input, or 0 when the peer is not installed.
size_t PeerSize(const std::vector<uint8_t>& input, int literalMode) {
  namespace fs = std::filesystem;
  if (!fs::exists(fs::path(VEXLO_NODE_PEERS) / "node_modules/node-pkware")) return 0;
  const fs::path in = fs::temp_directory_path() / "vxbench_peer_in", out = fs::temp_directory_path() / "vxbench_peer_out";
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // flushed and closed before the command reads it.
  std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
  // The two macros must expand to string literals, since they are joined to their neighbours at
  // compile time. The literal mode and the 4096 match our own call, which keeps the sizes
  // comparable.
  const std::string command = "node '" VEXLO_PEER_SCRIPT "' '" VEXLO_NODE_PEERS "' implode '" + in.string() + "' '" +
                              out.string() + "' " + (literalMode ? "ascii" : "binary") + " 4096";
  const size_t size = std::system(command.c_str()) == 0 ? static_cast<size_t>(fs::file_size(out)) : 0;
  fs::remove(in);
  fs::remove(out);
  return size;
}

void Implode(benchmark::State& state, const std::string& name) {
  const DataSet& set = Set(name);
  std::vector<uint8_t> stream;
  size_t ours = 0;
  for (auto _ : state) {
    // Reset in each iteration, so that it ends as the size of one pass and not the sum of all.
    ours = 0;
    for (const auto& in : set.inputs) {
      ::Implode(in, set.literalMode, 4096, stream);
      ours += stream.size();
    }
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(set.bytes));
  size_t theirs = 0;
  // Starts a process per input, so it runs after the timed loop.
  for (const auto& in : set.inputs) theirs += PeerSize(in, set.literalMode);
  state.counters["out_bytes"] = static_cast<double>(ours);
  state.counters["node_pkware_bytes"] = static_cast<double>(theirs);
  // Below 1 means our output is smaller: 900 bytes against 1000 gives 0.9. It is 0 when there is
  // no peer size to divide by.
  state.counters["size_vs_node_pkware"] = theirs ? static_cast<double>(ours) / static_cast<double>(theirs) : 0;
}

}  // namespace

// The second argument only labels the result; the string is what selects the data in Make.
BENCHMARK_CAPTURE(Explode, picture4bit, std::string("picture4bit"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Explode, text, std::string("text"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Explode, random, std::string("random"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BitAtATime, picture4bit, std::string("picture4bit"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BitAtATime, text, std::string("text"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BitAtATime, random, std::string("random"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Implode, picture4bit, std::string("picture4bit"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Implode, text, std::string("text"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Implode, random, std::string("random"))->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
