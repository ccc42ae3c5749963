#pragma once
// A bounded formatter for message templates, in the manner of wvsprintf: %s, %c, %d,
// %i, %u, %x, %X and %%, with the flags '-', '0' and '#', a width, a precision (the most
// characters of a %s, the fewest digits of a number) and the 'l' prefix (a long
// argument). Other conversions print their character and take no argument.
#include <cstdarg>
#include <cstddef>

// Formats into out (capacity bytes). The text is cut to capacity - 1 bytes and always
// NUL-terminated; nothing is written past out[capacity - 1], and nothing at all when
// capacity is 0. A null %s prints "(null)". Returns the bytes written, without the NUL.
size_t FormatBoundedV(char* out, size_t capacity, const char* format, va_list args);
size_t FormatBounded(char* out, size_t capacity, const char* format, ...);
