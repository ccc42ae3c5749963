#include "printing/fit_event_text.h"

#include <cstring>

int FitEventText(char* text, int count, size_t capacity, int32_t width, int32_t bound,
                 const TextMeasure& measure) {
  if (!text || count <= 0) return 0;
  if (count <= bound) return count;
  if (measure.width(measure.context, text, count) <= width) return count;
  if (capacity < static_cast<size_t>(count) + kFitEventTextExtra + 1) return count;

  constexpr int kMark = 3;  // "..."
  std::memcpy(text + count, "...", kMark);
  int n = count + kMark;
  // Takes away the byte just before "..."; false when the text in front is used up.
  auto removeBeforeMark = [&](char* removed) {
    if (n <= kMark) return false;
    *removed = text[n - kMark - 1];
    std::memmove(text + n - kMark - 1, text + n - kMark, kMark);
    --n;
    return true;
  };
  char last = '\0';
  bool removedAny = false;
  while (n > kMark && measure.width(measure.context, text, n) > width) {
    removedAny = removeBeforeMark(&last) || removedAny;
  }
  // Back to the end of a whole word, then no blanks between it and "...".
  if (removedAny && last != ' ') {
    while (removeBeforeMark(&last) && last != ' ') {
    }
  }
  while (n > kMark && text[n - kMark - 1] == ' ') removeBeforeMark(&last);
  if (n == kMark) {
    std::memcpy(text, " ...", 4);
    n = 4;
  }
  text[n++] = ' ';
  text[n++] = ' ';
  if (measure.width(measure.context, text, n) < width) --n;
  text[n] = '\0';
  return n;
}
