#include <cstring>

#include "vexlo/vexlo.h"

namespace {

enum VersionMode { kStore = 1, kOlder = 2, kNewer = 6 };
constexpr int kVersionLength = 5;  // "NN.NN"; the field holds it and a NUL

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads "NN.NN" from at most the first five bytes; -1 when they are not in that form.
// The checks stop at the first byte that is wrong, so a shorter text is never overrun.
int ParseVersion(const char* text) {
  if (!text) return -1;
  constexpr bool kDigitAt[kVersionLength] = {true, true, false, true, true};
  for (int i = 0; i < kVersionLength; ++i) {
    if (kDigitAt[i] ? !IsDigit(text[i]) : text[i] != '.') return -1;
  }
  return ((text[0] - '0') * 10 + (text[1] - '0')) * 100 + (text[3] - '0') * 10 + (text[4] - '0');
}

// The text must be exactly "NN.NN".
int ParseVersionText(const char* text) {
  const int version = ParseVersion(text);
  return version >= 0 && text[kVersionLength] == '\0' ? version : -1;
}

}  // namespace

// A field or text that is not a version counts as older, so that callers testing
// "older" refuse it whichever test they make first; it is never newer.
VEXLOAPI BOOL WINAPI UTILVERSION(char* field, int mode, const char* text) {
  if (!field) return mode == kOlder;
  const int wanted = ParseVersionText(text);
  switch (mode) {
    case kStore:
      if (wanted < 0) return FALSE;
      std::memcpy(field, text, kVersionLength);
      field[kVersionLength] = '\0';
      return TRUE;
    case kOlder: {
      const int have = ParseVersion(field);
      return have < 0 || wanted < 0 || have < wanted;
    }
    case kNewer: {
      const int have = ParseVersion(field);
      return have >= 0 && wanted >= 0 && have > wanted;
    }
    default:
      return FALSE;
  }
}
