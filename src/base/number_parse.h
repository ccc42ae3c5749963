#pragma once
// Numbers typed by the user or read from the profile, checked against bounds. The text
// buffer holds capacity bytes; the fallback copy and the rewrite of a clamped value stay
// inside it (cut to capacity - 1 bytes when longer).
#include <cstddef>

// Check modes: which bounds apply.
constexpr int BOUND_NONE = 0, BOUND_MAX = 1, BOUND_MIN = 2, BOUND_BOTH = 3;

// text must hold one integer (signed decimal, octal with a leading "0" or hexadecimal
// with "0x"), blanks allowed around it. Not so: the fallback (nullptr: the text itself)
// is copied over the text, *result = defaultValue, return 0. Otherwise the bounds of the
// mode are checked: out of bounds with rejectOutOfRange, *result = defaultValue and the
// fallback is copied over the text; out of bounds without it, the value is clamped to
// the violated bound and the text rewritten with "%i". Returns 1 whenever the text held
// one integer. No text (nullptr or capacity 0): returns 0 and changes nothing. result
// may be nullptr. Values beyond the int range count as beyond the bounds; without a
// check they are saturated to the int range.
int ParseBoundedInt(char* text, size_t capacity, const char* fallback, int* result,
                    int defaultValue, int mode, int minimum, int maximum,
                    int rejectOutOfRange);

// The same for one decimal real number; a clamped value is rewritten with "%lf" (six
// decimals). Values too large for a double are not numbers.
int ParseBoundedReal(char* text, size_t capacity, const char* fallback, double* result,
                     double defaultValue, int mode, double minimum, double maximum,
                     int rejectOutOfRange);
