// themetool run as a program: each command on good input, and on bad input the exit
// status, the one line naming the file and the problem, and no OUT left behind.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "themetool_runner.h"
#include "vexlotp/explode.h"
#include "vexlotp/little_endian.h"

namespace {

// Drives the built themetool through its command line and checks its exit status, its messages and
// the bytes it writes. Sky, Dots and Gray make bitmaps in memory; SetUp stores them in a fresh
// folder, and extracted files are compared with what the same functions return. Run starts one
// process and gives back its result, and Ok is Run for commands that must succeed silently. Bad
// input must give status 1 and a wrong command line status 2, and both of those tests end by
// asking Leftovers for stray files.
std::string Sky() { return Bmp(215, 182, 4, [](int x, int y) { return (x / 9 + y / 13) % 16; }); }
std::string Dots() { return Bmp(31, 20, 8, [](int x, int y) { return (x * y + 3) % 256; }); }
std::string Gray() { return Bmp(33, 17, 4, [](int x, int y) { return std::array<unsigned, 4>{0, 7, 8, 15}[(x + 2 * y) % 4]; }); }

class ThemetoolTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vxthemetoolXXXXXX").string();
    // mkdtemp replaces the six X's inside the buffer it is given, so the pattern has to be a
    // writable string.
    dir_ = mkdtemp(pattern.data());
    Spit(File("sky.bmp"), Sky());
    Spit(File("dots.bmp"), Dots());
    Spit(File("gray.bmp"), Gray());
    std::string text;
    // The size is tested before each append, so the text ends on a whole line, slightly past 30000
    // bytes.
    for (int k = 0; text.size() < 30000; ++k) text += "Lunch with Anna at " + std::to_string(k % 24) + ":30\r\n";
    Spit(File("text.txt"), text);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string File(const char* name) const { return (dir_ / name).string(); }

  // The files that catch stdout and stderr also lie in dir_, but RunThemetool removes them before
  // it returns, so Leftovers does not see them.
  Result Run(std::vector<std::string> args) { return RunThemetool(dir_, args); }

  // args must not be empty, since the message reads args[0]. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  void Ok(std::vector<std::string> args) {
    const Result r = Run(args);
    ASSERT_EQ(r.status, 0) << args[0] << ": " << r.err;
    EXPECT_EQ(r.err, "");
  }

  // The folder's entries other than the fixtures: what a command left behind.
  std::vector<std::string> Leftovers() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      // "keep" is the OUT that BadInput creates itself, so it does not count as left behind.
      if (n != "sky.bmp" && n != "dots.bmp" && n != "gray.bmp" && n != "text.txt" && n != "keep") names.push_back(n);
    }
    return names;
  }

  fs::path dir_;
};

TEST_F(ThemetoolTest, ImplodeAndExplodeRoundTrip) {
  struct Case {
    std::vector<std::string> options;
    uint8_t mode, bits;
  };
  // The second header byte gives the dictionary as 64 << bits: 1024 is 4, 2048 is 5, and without
  // --dict the tool must choose 6, which is 4096.
  const Case cases[] = {
      {{}, 0, 6},
      {{"--ascii"}, 1, 6},
      {{"--dict", "1024"}, 0, 4},
      {{"--ascii", "--dict", "2048"}, 1, 5},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"implode", File("text.txt"), File("text.imp")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Ok(args);
    const std::string stream = Slurp(File("text.imp"));
    // Must stop the test here on a shorter file, because the next lines index bytes 0 and 1.
    ASSERT_GE(stream.size(), 2u);
    EXPECT_EQ(static_cast<uint8_t>(stream[0]), c.mode);
    EXPECT_EQ(static_cast<uint8_t>(stream[1]), c.bits);
    EXPECT_LT(stream.size(), Slurp(File("text.txt")).size() / 3);
    Ok({"explode", File("text.imp"), File("text.back")});
    EXPECT_EQ(Slurp(File("text.back")), Slurp(File("text.txt")));
    // OUT may also be a device instead of a regular file.
    Ok({"explode", File("text.imp"), "/dev/null"});
  }
  // Empty input must still become a stream that explode accepts and turns back into no bytes.
  Spit(File("empty"), "");
  Ok({"implode", File("empty"), File("empty.imp")});
  Ok({"explode", File("empty.imp"), File("empty.back")});
  EXPECT_EQ(Slurp(File("empty.back")), "");
}

TEST_F(ThemetoolTest, BuildInfoAndExtract) {
  Ok({"build", File("theme.dat"), "--tag", "MIRTHLY2", "--first", "215", File("sky.bmp"), File("dots.bmp")});
  const Result info = Run({"info", File("theme.dat")});
  ASSERT_EQ(info.status, 0) << info.err;
  const std::string theme = Slurp(File("theme.dat"));
  // The offset table starts at 776 with four bytes a picture, so index 216 has its entry at 780
  // and the first record follows at 784. A record is kind (2 bytes), N (4), expanded size (4),
  // then the stream, which puts N at 784 + 2 = 786.
  const uint32_t second = ReadLe32(reinterpret_cast<const uint8_t*>(theme.data()) + 780);
  const uint32_t firstN = ReadLe32(reinterpret_cast<const uint8_t*>(theme.data()) + 786);
  const uint32_t secondN = ReadLe32(reinterpret_cast<const uint8_t*>(theme.data()) + second + 2);
  EXPECT_EQ(second, 784 + 10 + firstN);
  // The expanded size counts header, colour table and rows. Sky has rows of 108 bytes: 40 + 64 +
  // 108 * 182 = 19760. Dots has rows of 32 bytes: 40 + 1024 + 32 * 20 = 1704.
  EXPECT_EQ(info.out, "tag MIRTHLY2\nversion 01.00\nfirst 215\nlast 216\n"
                      "index 215: offset 784, kind 1, " + std::to_string(firstN) + " compressed, 19760 expanded, 215 x 182, 4 bits\n"
                      "index 216: offset " + std::to_string(second) + ", kind 1, " + std::to_string(secondN) +
                      " compressed, 1704 expanded, 31 x 20, 8 bits\n");
  // The explicit length 9 keeps the closing zero in the comparison; without it the string would
  // end before the zero.
  EXPECT_EQ(theme.substr(4, 9), std::string("MIRTHLY2\0", 9));
  EXPECT_EQ(theme.substr(762, 6), std::string("01.00\0", 6));
  Ok({"extract", File("theme.dat"), "215", File("out.bmp")});
  EXPECT_EQ(Slurp(File("out.bmp")), Sky());
  // Writes over the larger Sky file, so bytes of the old OUT left at the end would show in the
  // comparison.
  Ok({"extract", File("theme.dat"), "216", File("out.bmp")});
  EXPECT_EQ(Slurp(File("out.bmp")), Dots());
}

TEST_F(ThemetoolTest, GrayPicturesAsKind2) {
  // Gray uses only the palette indexes 0, 7, 8 and 15, the four levels that --kind2 accepts, and
  // must come back byte for byte as a 4-bit file.
  Ok({"build", File("gray.dat"), "--tag", "MIRTHLYA", "--version", "02.10", "--first", "0", "--kind2", File("gray.bmp")});
  const Result info = Run({"info", File("gray.dat")});
  ASSERT_EQ(info.status, 0);
  EXPECT_NE(info.out.find("version 02.10\n"), std::string::npos);
  EXPECT_NE(info.out.find("kind 2, "), std::string::npos);
  // Rows of 33 pixels take 20 bytes: 40 + 64 + 20 * 17 = 444.
  EXPECT_NE(info.out.find(" 444 expanded, 33 x 17, 4 bits"), std::string::npos) << info.out;
  Ok({"extract", File("gray.dat"), "0", File("gray.out")});
  EXPECT_EQ(Slurp(File("gray.out")), Gray());
}

// Bad input: exit 1, one line naming the file and the problem, no OUT, and an OUT that
// existed before keeps its bytes.
TEST_F(ThemetoolTest, BadInput) {
  Ok({"build", File("theme.dat"), "--tag", "MIRTHLY2", "--first", "5", File("sky.bmp")});
  Ok({"implode", File("text.txt"), File("text.imp")});
  const std::string stream = Slurp(File("text.imp"));
  // The end code and its padding fit in three bytes, so this cut removes the end code.
  Spit(File("cut.imp"), stream.substr(0, stream.size() - 3));
  // Literal mode 2 does not exist; only 0 and 1 do. The length is given because the bytes contain
  // zeros.
  Spit(File("header.imp"), std::string("\x02\x06\x00\x00", 4));
  // The header is valid, but the first bit of 0x01, read from the low end, starts a copy while
  // there is no output to copy from.
  Spit(File("reach.imp"), std::string("\x00\x06\x01\x00\x00\x00", 6));
  Spit(File("rgb.bmp"), Bmp(8, 8, 24, [](int x, int y) { return x * y; }));
  std::string cutBmp = Sky();
  // 100 bytes is less than one row of 108, so only the last row is incomplete while the header
  // still promises all 182.
  Spit(File("cutbmp.bmp"), cutBmp.substr(0, cutBmp.size() - 100));
  Spit(File("not.bmp"), "GIF89a and more bytes than a header holds, for the reader to look at");
  const std::string theme = Slurp(File("theme.dat"));
  // Ends before the version text at 762.
  Spit(File("short.dat"), theme.substr(0, 700));
  std::string hostile = theme;
  // 772 holds the last index. Raised this far, it sends info past index 5, the only picture, to an
  // index 6 that has no table entry of its own.
  WriteLe32(reinterpret_cast<uint8_t*>(hostile.data()) + 772, 0xFFFFFFFFu);
  Spit(File("hostile.dat"), hostile);
  std::string badRecord = theme;
  // With one picture the table is one entry shorter and the record starts at 780, so 786 is its
  // expanded size here, not N as in BuildInfoAndExtract.
  WriteLe32(reinterpret_cast<uint8_t*>(badRecord.data()) + 786, 0x7FFFFFFFu);
  Spit(File("badrecord.dat"), badRecord);
  // file is the input that the message must name, and problem is a part of its text.
  struct Case {
    std::vector<std::string> args;
    std::string file, problem;
  };
  // Commands that write get "keep" as OUT. The build with two pictures fails on the second, after
  // a good first one, and must still leave OUT alone. Indexes 4 and 6 lie just on either side of
  // the valid range 5-5.
  const Case cases[] = {
      {{"explode", File("cut.imp"), File("keep")}, File("cut.imp"), "truncated stream"},
      {{"explode", File("header.imp"), File("keep")}, File("header.imp"), "bad header"},
      {{"explode", File("reach.imp"), File("keep")}, File("reach.imp"), "before the start"},
      {{"explode", File("missing"), File("keep")}, File("missing"), "cannot open"},
      {{"implode", File("missing"), File("keep")}, File("missing"), "cannot open"},
      {{"build", File("keep"), "--tag", "T", "--first", "0", File("rgb.bmp")}, File("rgb.bmp"), "not a 4/8-bit bitmap"},
      {{"build", File("keep"), "--tag", "T", "--first", "0", File("sky.bmp"), File("cutbmp.bmp")}, File("cutbmp.bmp"), "truncated bitmap"},
      {{"build", File("keep"), "--tag", "T", "--first", "0", File("not.bmp")}, File("not.bmp"), "not a .bmp file"},
      {{"build", File("keep"), "--tag", "T", "--first", "0", "--kind2", File("sky.bmp")}, File("sky.bmp"), "4-level gray"},
      {{"info", File("short.dat")}, File("short.dat"), "bad header"},
      {{"info", File("hostile.dat")}, File("hostile.dat"), "index 6: record table entry or offset beyond the end"},
      {{"info", File("badrecord.dat")}, File("badrecord.dat"), "index 5: bad picture record"},
      {{"extract", File("theme.dat"), "4", File("keep")}, File("theme.dat"), "index 4 out of range (5-5)"},
      {{"extract", File("theme.dat"), "6", File("keep")}, File("theme.dat"), "index 6 out of range"},
      {{"extract", File("badrecord.dat"), "5", File("keep")}, File("badrecord.dat"), "bad picture record"},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so damage done by one case cannot fail the next.
    Spit(File("keep"), "earlier contents");
    const Result r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args[0] << " " << c.file << ": " << r.err;
    // rfind with position 0 matches only at the start of the text.
    EXPECT_EQ(r.err.rfind("themetool: " + c.file + ": ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.problem), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(Slurp(File("keep")), "earlier contents") << c.args[0] << " " << c.file;
  }
  fs::remove(File("keep"));
  // Every file this test makes must be listed here, or the Leftovers check below reports it as the
  // tool's.
  for (const char* n : {"text.imp", "theme.dat", "cut.imp", "header.imp", "reach.imp", "rgb.bmp", "cutbmp.bmp",
                        "not.bmp", "short.dat", "hostile.dat", "badrecord.dat"})
    fs::remove(File(n));
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(ThemetoolTest, UsageErrors) {
  // The extract case names a file that does not exist and still expects status 2, so the index
  // must be parsed before the file is opened.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"squeeze", File("text.txt"), File("out")},
      {"implode", File("text.txt")},
      {"implode", File("text.txt"), File("out"), "--dict", "512"},
      {"implode", File("text.txt"), File("out"), "--fast"},
      {"explode", File("text.txt")},
      {"build", File("out"), "--first", "0", File("sky.bmp")},
      {"build", File("out"), "--tag", "MIRTHLY2", File("sky.bmp")},
      {"build", File("out"), "--tag", "MIRTHLY2", "--first", "-1", File("sky.bmp")},
      {"build", File("out"), "--tag", "MIRTHLY2", "--first", "0"},
      {"build", File("out"), "--tag", "TOOLONGTAG", "--first", "0", File("sky.bmp")},
      {"build", File("out"), "--tag", "MIRTHLY2", "--version", "1.0", "--first", "0", File("sky.bmp")},
      {"info"},
      {"extract", File("out"), "twelve", File("x.bmp")},
  };
  for (const auto& args : cases) {
    const Result r = Run(args);
    // The first case has no arguments, so args[0] may only be read after the empty check.
    EXPECT_EQ(r.status, 2) << (args.empty() ? "" : args[0]) << ": " << r.err;
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

}  // namespace
