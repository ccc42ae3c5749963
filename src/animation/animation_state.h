#pragma once
// The loaded animation as the loader leaves it for the player: the file's records and,
// for a sprite animation, its pictures, masks and background as bitmaps. One at a time.
#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "animation/animation_file.h"

struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

struct PictureBitmaps {
  OwnedBitmap picture;
  OwnedBitmap mask;  // none without APF_MASKED; made by the player for APF_COLORKEY
  int width = 0;
  int height = 0;
};

struct LoadedAnimation {
  int loaded = 0;
  AnimationData data;
  std::vector<PictureBitmaps> pictures;  // one for each AnimPicture
  OwnedBitmap background;
  int backgroundWidth = 0;
  int backgroundHeight = 0;
};
extern LoadedAnimation loadedAnimation;

// Makes a bitmap of a record read from an animation file. nullptr when the platform
// cannot make it.
HBITMAP BitmapOfRecord(const CompressedBitmap& record);
