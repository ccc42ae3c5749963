#pragma once
// The text description that `themetool anim` builds an animation file from: the header
// (kind, flags, rectangle), and for a sprite animation the pictures, the background,
// the objects and the steps; for a difference animation the tick period and the frames.
// README.md beside this file describes the language. Reading it resolves every name
// and loads every picture, so what comes out needs no further lookups.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum DescribedKind : int { DESCRIBED_SPRITE = 1, DESCRIBED_DIFF = 2 };

// A packed bitmap (header, colour table, pixels) read from a .bmp file.
struct DescribedBitmap {
  std::vector<uint8_t> dib;
  int32_t width = 0;
  int32_t height = 0;  // as stored: negative for a top-down bitmap
  int bitCount = 0;
  size_t colors = 0;     // colour table entries
  size_t bitsOffset = 0;  // of the pixels in dib
  size_t stride = 0;
};

struct DescribedPicture {
  std::string name;
  int line = 0;
  DescribedBitmap bitmap;
  uint8_t pictureFlags = 0;  // masked, colour key
  uint32_t keyColor = 0;     // 0x00BBGGRR
  // The mask record's bitmap (one bit a pixel, set where the picture is see-through),
  // for a masked picture without a colour key.
  std::vector<uint8_t> maskDib;
};

struct DescribedObject {
  std::string name;
  int line = 0;
  int16_t x = 0, y = 0, dx = 0, dy = 0;
  int16_t width = 0, height = 0;  // of the first cel's picture
  std::vector<uint8_t> cels;  // picture indexes
  uint8_t ticksPerCel = 1;
  uint8_t objectFlags = 0;
  uint8_t drawFlags = 0;
  // Where the take-over flags take from: a step's name and the name of an object in it,
  // resolved into the step's index and the object's position in its list.
  std::string fromStep, fromObject;
  uint8_t sourceStep = 0, sourcePosition = 0;
};

struct DescribedStep {
  std::string name;
  int line = 0;
  uint16_t stepFlags = 0;
  uint16_t duration = 0;
  uint16_t period = 0;
  std::vector<int8_t> objects;  // object indexes in drawing order
};

struct DescribedFrame {
  int line = 0;
  DescribedBitmap bitmap;
  uint16_t wait = 0;
  int dissolve = 0;
};

struct AnimationDescription {
  std::string source;  // the description's file name, for messages
  int kind = 0;
  uint16_t flags = 0;  // with the background and difference bits set from the content
  int16_t x = 0, y = 0;
  uint16_t width = 0, height = 0;
  int rectLine = 0;
  // Sprite animation.
  std::vector<DescribedPicture> pictures;
  std::vector<DescribedObject> objects;
  std::vector<DescribedStep> steps;
  int16_t bgX = 0, bgY = 0;
  DescribedBitmap background;
  int backgroundLine = 0;
  // Difference animation.
  uint16_t period = 100;
  std::vector<DescribedFrame> frames;
};

// Reads the .bmp file at path (already resolved against the description's folder) into
// bitmap. 1, or 0 with the problem.
using BitmapLoader = std::function<int(const std::string& path, DescribedBitmap& bitmap, std::string& problem)>;

// Reads the description text; file names in it are passed to load as written. 1, or 0
// with problem as "SOURCE:LINE: what is wrong".
int ReadAnimationDescription(std::string_view text, const std::string& source, const BitmapLoader& load,
                             AnimationDescription& description, std::string& problem);

// The bitmap of a packed bitmap read from a .bmp file: its sizes checked for 1, 4 or
// 8 bits a pixel. 1, or 0 with the problem.
int DescribeBitmap(std::vector<uint8_t> dib, DescribedBitmap& bitmap, std::string& problem);
