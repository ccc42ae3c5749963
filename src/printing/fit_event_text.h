#pragma once
// Shortening an event's description to the width of its column: whole words followed
// by "...", measured only when the text may be too wide.
#include <cstddef>
#include <cstdint>

// Measures the first count bytes of a text in the font of the moment.
struct TextMeasure {
  void* context;
  int32_t (*width)(void* context, const char* text, int count);
};

// Room FitEventText needs beyond the text: "...", one space in front and two after.
constexpr int kFitEventTextExtra = 6;

// text holds count bytes in a buffer of capacity bytes (at least count +
// kFitEventTextExtra + 1, else the text is left as it is). A text of at most bound
// bytes, or no wider than width, is kept. Otherwise the text is cut to its last whole
// word that fits with "..." behind it (" ..." when not even one word fits) and two
// blanks are added, the second dropped when the result is narrower than width. Returns
// the number of bytes to draw; the buffer is NUL-terminated after them.
int FitEventText(char* text, int count, size_t capacity, int32_t width, int32_t bound,
                 const TextMeasure& measure);
