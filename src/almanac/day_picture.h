#pragma once
// The day's picture drawn into a plain pixel buffer: a sky whose light follows the day's
// length, the Moon in its phase, hills in the colours of the season and the date. The
// same day and place always give the same pixels, so the Win32 side only copies the
// buffer into a bitmap.
#include <cstdint>
#include <vector>

#include "calendar/day_number.h"

struct PixelBuffer {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top row first
};

struct DayPlace {
  double latitudeDeg;
  double longitudeDeg;
};

// Colours the picture uses, named so tests can find what was drawn.
constexpr uint32_t MOON_LIT_COLOUR = 0xF4F1DE;
constexpr uint32_t MOON_DARK_COLOUR = 0x3A3F55;
constexpr uint32_t DATE_COLOUR = 0xFFFFFF;

// Pixels owned elsewhere (a bitmap's, say): width x height, top row first.
struct PixelView {
  int width;
  int height;
  uint32_t* pixels;
};

// A side of the picture held to 8..2048.
int PictureSide(int side);

// Sizes the buffer (each side held to PictureSide) and draws the day into it. Returns 1.
int DrawDayPicture(DayNumber day, const DayPlace& place, int width, int height, PixelBuffer* out);
// Draws the day into out, whose sides must already be PictureSide values and whose pixels
// must hold width x height; every pixel is written. Returns 1, 0 for a view that is not
// so.
int DrawDayPictureInto(DayNumber day, const DayPlace& place, PixelView out);

// Draws a Moon disc of the radius centred at (cx, cy) at the point of its cycle
// (0 new, 0.25 first quarter, 0.5 full, 0.75 last quarter), lit on the right while
// waxing as seen from the north, clipped to the buffer.
void DrawMoonDisc(PixelBuffer* buffer, int cx, int cy, int radius, double cycle);

// FNV-1a hash of the size and pixels, for comparing pictures.
uint64_t PictureHash(const PixelBuffer& buffer);
