#pragma once
// The two animations the benchmarks play, at the size a start-up scene has on a display
// of class 3: a 480 x 320 background with four 64 x 64 masked sprites moving over it, and
// a 400 x 320 flip-book whose every frame changes a 120 x 80 area, row by row (a frame's
// pixel bits are sized and addressed in 16 bits: 400 x 320 at 4 bits is 64000 bytes).
#include <string>
#include <vector>

#include "tests/unit/animation/animation_fixture.h"

namespace bench_scenes {

using namespace animation_fixture;

constexpr int kWidth = 480, kHeight = 320;
constexpr int kFlipWidth = 400;
constexpr int kSprite = 64;
constexpr int kSprites = 4;
constexpr int kFrames = 60;
constexpr int kAreaWidth = 120, kAreaHeight = 80;
constexpr uint16_t kPeriod = 50;

inline std::vector<uint8_t> Stripes(int width, int height, int seed) {
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>((x / 8 + y / 6 + seed) % 16);
  return pixels;
}

inline std::vector<uint8_t> SpriteScene(const std::string& tag) {
  Sprite s;
  s.header.tag = tag;
  s.header.width = kWidth;
  s.header.height = kHeight;
  s.background = Pic(kWidth, kHeight);
  s.background->pixels = Stripes(kWidth, kHeight, 0);
  s.objects.clear();
  s.pictures.clear();
  Step step;
  step.duration = 30000;
  step.period = kPeriod;
  step.objects.clear();
  for (int k = 0; k < kSprites; ++k) {
    Object o;
    o.x = static_cast<int16_t>(20 + 100 * k);
    o.y = static_cast<int16_t>(40 + 50 * k);
    o.dx = static_cast<int16_t>(k % 2 ? -1 : 1);
    o.dy = static_cast<int16_t>(k < 2 ? 1 : -1);
    o.cels = {static_cast<uint8_t>(k)};
    s.objects.push_back(o);
    step.objects.push_back(static_cast<int8_t>(k));
    Picture p;
    p.pictureFlags = APF_MASKED;
    p.picture = Pic(kSprite, kSprite);
    p.picture.pixels = Stripes(kSprite, kSprite, k + 3);
    p.mask.assign(kSprite * kSprite, 0);
    for (int y = 0; y < kSprite; ++y)
      for (int x = 0; x < kSprite; ++x)
        if ((x - 32) * (x - 32) + (y - 32) * (y - 32) > 30 * 30) p.mask[static_cast<size_t>(y) * kSprite + x] = 1;
    s.pictures.push_back(p);
  }
  s.steps = {step};
  return Build(s);
}

inline std::vector<uint8_t> FlipBook(const std::string& tag) {
  Diff d;
  d.header.tag = tag;
  d.header.width = kFlipWidth;
  d.header.height = kHeight;
  d.frameWidth = kFlipWidth;
  d.frameHeight = kHeight;
  d.period = kPeriod;
  d.firstPixels = Stripes(kFlipWidth, kHeight, 1);
  const size_t stride = Stride(kFlipWidth, 4);
  for (int k = 0; k < kFrames; ++k) {
    Frame f;
    f.left = 180;
    f.right = 180 + kAreaWidth;
    f.first = 120;
    f.last = 120 + kAreaHeight;
    for (int row = f.first; row < f.last; ++row)
      f.patches.push_back(P(static_cast<uint16_t>(row * stride + f.left / 2),
                            std::vector<uint8_t>(kAreaWidth / 2, static_cast<uint8_t>(0x11 * ((k + row) % 16)))));
    d.frames.push_back(f);
  }
  return Build(d);
}

}  // namespace bench_scenes
