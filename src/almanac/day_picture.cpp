#include "almanac/day_picture.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "almanac/astro_time.h"
#include "almanac/moon_phase.h"
#include "almanac/season.h"
#include "almanac/sun_times.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
  double r, g, b;
};

Rgb Mix(const Rgb& a, const Rgb& b, double t) {
  t = t < 0 ? 0 : t > 1 ? 1 : t;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

uint32_t Pack(const Rgb& c) {
  auto channel = [](double v) {
    const long n = std::lround(v);
    return static_cast<uint32_t>(n < 0 ? 0 : n > 255 ? 255 : n);
  };
  return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}

// Ground colours at the middle of spring, summer, autumn and winter; the day's colour
// is blended between the middle of its season and the next one's.
constexpr std::array<Rgb, 4> kGround = {{
    {104, 170, 76},   // spring green
    {52, 120, 48},    // summer green
    {176, 112, 44},   // autumn brown
    {226, 232, 238},  // winter snow
}};

Rgb GroundColour(const SeasonPlace& season) {
  const double position = season.season + season.withinSeason - 0.5;  // -0.5 .. 3.5
  const double wrapped = position < 0 ? position + 4.0 : position;
  const int from = static_cast<int>(wrapped) % 4;
  return Mix(kGround[from], kGround[(from + 1) % 4], wrapped - std::floor(wrapped));
}

// Digits and the dash, 3 x 5 cells, one row per element, the top bit on the left.
constexpr std::array<std::array<uint8_t, 5>, 11> kGlyphs = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    {0, 0, 7, 0, 0},
}};

void Put(const PixelView* b, int x, int y, uint32_t colour) {
  if (x >= 0 && y >= 0 && x < b->width && y < b->height) b->pixels[y * b->width + x] = colour;
}

void DrawText(const PixelView* b, const char* text, int x, int y, int cell) {
  for (; *text; ++text, x += 4 * cell) {
    const int glyph = *text == '-' ? 10 : *text - '0';
    if (glyph < 0 || glyph > 10) continue;
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 3; ++col)
        if (kGlyphs[glyph][row] & (4 >> col))
          for (int dy = 0; dy < cell; ++dy)
            for (int dx = 0; dx < cell; ++dx) Put(b, x + col * cell + dx, y + row * cell + dy, DATE_COLOUR);
  }
}

// Height of the hills above the bottom edge at column x, as a fraction of the height:
// a few fixed waves, so every picture has the same landscape.
double HillHeight(double u) {
  return 0.26 + 0.05 * std::sin(2 * kPi * (1.3 * u + 0.1)) + 0.03 * std::sin(2 * kPi * (3.7 * u + 0.4)) +
         0.012 * std::sin(2 * kPi * (9.1 * u));
}

void DrawMoonDiscInto(const PixelView* buffer, int cx, int cy, int radius, double cycle) {
  if (radius <= 0) return;
  cycle -= std::floor(cycle);
  const double c = std::cos(2 * kPi * cycle);
  for (int y = -radius; y <= radius; ++y) {
    for (int x = -radius; x <= radius; ++x) {
      const double nx = static_cast<double>(x) / radius, ny = static_cast<double>(y) / radius;
      if (nx * nx + ny * ny > 1.0) continue;
      // The terminator is a half ellipse across the disc; the lit part lies beyond it.
      const double edge = std::sqrt(1.0 - ny * ny) * c;
      const bool lit = cycle < 0.5 ? nx > edge : nx < -edge;
      Put(buffer, cx + x, cy + y, lit ? MOON_LIT_COLOUR : MOON_DARK_COLOUR);
    }
  }
}

PixelView ViewOf(PixelBuffer* buffer) { return {buffer->width, buffer->height, buffer->pixels.data()}; }

}  // namespace

int PictureSide(int side) { return side < 8 ? 8 : side > 2048 ? 2048 : side; }

void DrawMoonDisc(PixelBuffer* buffer, int cx, int cy, int radius, double cycle) {
  const PixelView view = ViewOf(buffer);
  DrawMoonDiscInto(&view, cx, cy, radius, cycle);
}

int DrawDayPicture(DayNumber day, const DayPlace& place, int width, int height, PixelBuffer* out) {
  out->width = PictureSide(width);
  out->height = PictureSide(height);
  out->pixels.assign(static_cast<size_t>(out->width) * out->height, 0);
  return DrawDayPictureInto(day, place, ViewOf(out));
}

int DrawDayPictureInto(DayNumber day, const DayPlace& place, PixelView view) {
  const int width = view.width, height = view.height;
  if (!view.pixels || width != PictureSide(width) || height != PictureSide(height)) return 0;
  const PixelView* out = &view;
  if (!IsCalendarDay(day)) day = day < FIRST_DAY_NUMBER ? FIRST_DAY_NUMBER : LAST_DAY_NUMBER;

  SunDay sun{};
  SunDayAt(day, place.latitudeDeg, place.longitudeDeg, &sun);
  SeasonPlace season{};
  SeasonOfDay(day, place.latitudeDeg, &season);
  MoonState moon{};
  MoonAt(JulianDayOfDay(day) + 0.5, &moon);

  // The evening sky of the day: the longer the day, the lighter and bluer its top.
  const double light = sun.daylightMinutes / 1440.0;
  const Rgb top = Mix({18, 24, 64}, {70, 120, 200}, light);
  const Rgb horizon = Mix({90, 70, 110}, {250, 190, 130}, 0.5 + 0.5 * season.warmth);
  uint32_t* const pixels = view.pixels;
  for (int y = 0; y < height; ++y) {
    std::fill_n(pixels + static_cast<size_t>(y) * width, width, Pack(Mix(top, horizon, static_cast<double>(y) / height)));
  }

  const int side = width < height ? width : height;
  DrawMoonDiscInto(out, width * 3 / 4, height / 4, side / 8 > 2 ? side / 8 : 2, moon.cycle);

  // The ground darkens with the depth below the hill's top, the same in every column:
  // one colour per depth, mixed once.
  const Rgb ground = GroundColour(season);
  const Rgb deep{ground.r * 0.55, ground.g * 0.55, ground.b * 0.55};
  std::array<int, 2048> hillTops{};
  int highestTop = height;
  for (int x = 0; x < width; ++x) {
    hillTops[static_cast<size_t>(x)] = height - static_cast<int>(HillHeight(static_cast<double>(x) / width) * height);
    highestTop = std::min(highestTop, hillTops[static_cast<size_t>(x)]);
  }
  std::array<uint32_t, 2 * 2048> groundByDepth{};
  for (int depth = 0; depth < height - highestTop; ++depth) {
    groundByDepth[static_cast<size_t>(depth)] = Pack(Mix(ground, deep, static_cast<double>(depth) / height * 3));
  }
  // Row by row, so the writes run along memory.
  for (int y = std::max(highestTop, 0); y < height; ++y) {
    uint32_t* const row = pixels + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      const int depth = y - hillTops[static_cast<size_t>(x)];
      if (depth >= 0) row[x] = groundByDepth[static_cast<size_t>(depth)];
    }
  }

  CalendarDate date{};
  DayNumberToDate(day, &date);
  char text[11];
  const int parts[3] = {date.year, date.month + 1, date.day + 1};
  text[0] = static_cast<char>('0' + parts[0] / 1000);
  text[1] = static_cast<char>('0' + parts[0] / 100 % 10);
  text[2] = static_cast<char>('0' + parts[0] / 10 % 10);
  text[3] = static_cast<char>('0' + parts[0] % 10);
  text[4] = '-';
  text[5] = static_cast<char>('0' + parts[1] / 10);
  text[6] = static_cast<char>('0' + parts[1] % 10);
  text[7] = '-';
  text[8] = static_cast<char>('0' + parts[2] / 10);
  text[9] = static_cast<char>('0' + parts[2] % 10);
  text[10] = '\0';
  const int cell = width / 80 > 1 ? width / 80 : 1;
  DrawText(out, text, cell * 2, height - 7 * cell, cell);
  return 1;
}

uint64_t PictureHash(const PixelBuffer& buffer) {
  uint64_t h = 1469598103934665603ull;
  auto feed = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (8 * i)) & 0xFF;
      h *= 1099511628211ull;
    }
  };
  feed(static_cast<uint32_t>(buffer.width));
  feed(static_cast<uint32_t>(buffer.height));
  for (uint32_t p : buffer.pixels) feed(p);
  return h;
}
