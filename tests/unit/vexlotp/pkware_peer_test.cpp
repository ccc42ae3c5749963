// Our decoder and encoder against node-pkware (a separate implementation of the same
// format, run with node): each reads the other's streams byte for byte, and our streams
// are no larger than 1.03 times the peer's for text and 4-bit pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sample_data.h"
#include "vexlotp/explode.h"
#include "vexlotp/implode.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line-end bytes as they are. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<uint8_t> Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream closes when the function returns, so the whole file is written before the peer
// starts.
void Spit(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class PkwarePeer : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so a missing peer is reported as
    // a failure and not passed over.
    ASSERT_TRUE(fs::exists(fs::path(VEXLO_NODE_PEERS) / "node_modules/node-pkware/package.json"))
        << "node-pkware is not installed in " << VEXLO_NODE_PEERS
        << "; ./test.sh installs it (scripts/lib.sh: vexlo_require_node_peers)";
    // mkdtemp overwrites the six X's in place, so it needs a writable string and not a literal.
    std::string pattern = (fs::temp_directory_path() / "vxpeerXXXXXX").string();
    dir_ = mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the peer; its output, or an empty vector with a failure when it failed.
  std::vector<uint8_t> Peer(const std::string& verb, const std::vector<uint8_t>& input,
                            const std::string& extra = "") {
    const fs::path in = dir_ / "in", out = dir_ / "out";
    Spit(in, input);
    // Every call uses the same two file names. Without this, a peer that wrote nothing could be
    // credited with the output of an earlier call.
    fs::remove(out);
    const std::string command = "node '" VEXLO_PEER_SCRIPT "' '" VEXLO_NODE_PEERS "' " + verb +
                                " '" + in.string() + "' '" + out.string() + "' " + extra;
    const int status = std::system(command.c_str());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to
    // return a vector.
    EXPECT_EQ(status, 0) << command;
    return status == 0 ? Slurp(out) : std::vector<uint8_t>{};
  }

  fs::path dir_;
};

struct Sample {
  const char* name;
  std::vector<uint8_t> bytes;
  bool sizeGoal;  // our stream must be within 1.03 times the peer's
};

std::vector<Sample> Samples() {
  return {{"text", sample::Text(40000), true},
          {"picture", sample::Picture(268, 334), true},
          {"small picture", sample::Picture(215, 182, 9), true},
          {"random", sample::Random(8000), false},
          {"zeros", std::vector<uint8_t>(30000, 0), false}};
}

// Five samples, two types and three sizes make 30 rounds, each starting the peer twice.
TEST_F(PkwarePeer, EachReadsTheOthersStreams) {
  for (const Sample& s : Samples())
    for (const char* type : {"binary", "ascii"})
      for (int size : {1024, 2048, 4096}) {
        const std::string what = std::string(s.name) + " " + type + " " + std::to_string(size);
        const std::vector<uint8_t> theirs = Peer("implode", s.bytes, std::string(type) + " " + std::to_string(size));
        // No sample is empty, so an empty stream can only mean that the peer failed.
        ASSERT_FALSE(theirs.empty()) << what;
        std::vector<uint8_t> decoded(s.bytes.size());
        ExplodeResult r;
        EXPECT_EQ(Explode(theirs, decoded, r), 1) << what;
        EXPECT_EQ(r.written, s.bytes.size()) << what;
        EXPECT_EQ(decoded, s.bytes) << what;

        std::vector<uint8_t> ours;
        // The peer's "ascii" corresponds to literal mode 1 and "binary" to mode 0.
        ASSERT_EQ(Implode(s.bytes, type[0] == 'a' ? 1 : 0, size, ours), 1);
        EXPECT_EQ(Peer("explode", ours), s.bytes) << what;
        if (s.sizeGoal) {
          // Both sides are scaled so that the ratio stays in integers: against 10000 bytes from
          // the peer, ours may have up to 10300.
          EXPECT_LE(ours.size() * 100, theirs.size() * 103)
              << what << ": ours " << ours.size() << ", node-pkware " << theirs.size();
        }
      }
}

}  // namespace
