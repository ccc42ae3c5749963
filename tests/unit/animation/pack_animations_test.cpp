// The cartoon pack's animation files, as the build makes them from art/, read by the
// program's reader: every file of both display classes is accepted for the pack's tag
// and holds as many objects, steps, pictures, mask records and frames as its
// description asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "animation/animation_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a description asks for: its statements counted by keyword.
struct Asked {
  size_t objects = 0, steps = 0, pictures = 0, masks = 0, frames = 0;
};

Asked Count(const fs::path& description) {
  Asked asked;
  std::ifstream in(description);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "object") ++asked.objects;
    if (keyword == "step") ++asked.steps;
    if (keyword == "frame") ++asked.frames;
    if (keyword == "picture") {
      ++asked.pictures;
      if (line.find(" mask=") != std::string::npos) ++asked.masks;
    }
  }
  return asked;
}

// The show a file was built from: AnimVGAS1.anim from AnimSv, AnimSVGA0.anim from Anim0x.
std::string ShowOf(std::string key) {
  std::string letter = "v";
  if (key.rfind("AnimSVGA", 0) == 0) {
    letter = "x";
    key = key.substr(8);
  } else {
    key = key.substr(7);  // "AnimVGA"
  }
  if (key[0] == 'S') key = "S";
  return "Anim" + key + letter;
}

TEST(PackAnimations, EveryFileLoadsWithTheCountsItsDescriptionAsksFor) {
  const fs::path root = PACK_ANIMATIONS_DIR;
  int files = 0;
  for (const auto& entry : fs::directory_iterator(root / "data")) {
    const std::string key = entry.path().stem().string();
    SCOPED_TRACE(key);
    ++files;
    const std::string show = ShowOf(key);
    const Asked asked = Count(root / "src" / show / (show + ".txt"));
    AnimationData data;
    ASSERT_EQ(ARS_OK, ReadAnimationFile(Bytes(entry.path()), "MIRTHLYA", data));
    if (asked.frames) {
      EXPECT_TRUE(data.header.flags & ANF_DIFF);
      EXPECT_EQ(asked.frames, data.header.stepCount);
      EXPECT_EQ(asked.frames - 1, data.diff.frames.size());
      EXPECT_GT(data.diff.frames.size(), 10u) << "a flip-book";
      continue;
    }
    EXPECT_EQ(asked.objects, data.objects.size());
    EXPECT_EQ(asked.steps, data.steps.size());
    EXPECT_EQ(asked.pictures, data.pictures.size());
    size_t masks = 0;
    for (const AnimPicture& picture : data.pictures) masks += picture.hasMaskRecord ? 1 : 0;
    EXPECT_EQ(asked.masks, masks);
    EXPECT_EQ(data.header.flags & ANF_BACKGROUND ? 1 : 0, data.background.bits.empty() ? 0 : 1);
  }
  EXPECT_EQ(14, files) << "seven keys for each of the two display classes";
}

}  // namespace
