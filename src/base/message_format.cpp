/*
 * Expands a template in one pass, writing through a small output object that drops whatever does
 * not fit. Each percent sign is parsed into a Conversion of flags, width and precision, then
 * handed to the routine for its type, which takes the argument and pads the result. Arguments are
 * still consumed after the buffer is full, so the walk through the list stays in step with the
 * template. The terminating NUL is written once, at the end.
 */
#include "base/message_format.h"

#include <array>
#include <cstdint>

namespace {

// Upper limit for widths and precisions; larger values in a template are cut to it, so
// a hostile template cannot ask for billions of pad characters.
constexpr int kMaxFieldWidth = 1024;

struct Output {
  char* out;
  size_t capacity;
  size_t length = 0;

  void Put(char c) {
    // One byte is kept back for the NUL, so length stays at most capacity - 1.
    if (length + 1 < capacity) out[length++] = c;
  }
  void Repeat(char c, int count) {
    for (int i = 0; i < count; ++i) Put(c);
  }
};

struct Conversion {
  bool leftAlign = false;
  bool zeroPad = false;
  bool alternate = false;
  bool isLong = false;
  int width = 0;
  // -1 means no precision was given, which differs from 0: a string with precision 0 prints
  // nothing.
  int precision = -1;
};

int ReadNumber(const char*& p) {
  int value = 0;
  while (*p >= '0' && *p <= '9') {
    // Digits past the limit are skipped but no longer added, so the value cannot overflow: 99999
    // stops at 9999 and is returned as 1024. Without digits the result is 0.
    if (value < kMaxFieldWidth) value = value * 10 + (*p - '0');
    ++p;
  }
  return value < kMaxFieldWidth ? value : kMaxFieldWidth;
}

void PutField(Output& o, const Conversion& conv, const char* text, int length, char padChar) {
  const int pad = conv.width > length ? conv.width - length : 0;
  if (!conv.leftAlign) o.Repeat(padChar, pad);
  for (int i = 0; i < length; ++i) o.Put(text[i]);
  // Padding on the right is blank whatever padChar is.
  if (conv.leftAlign) o.Repeat(' ', pad);
}

void PutString(Output& o, const Conversion& conv, const char* text) {
  if (!text) text = "(null)";
  int length = 0;
  // The precision is tested before each character is read, so a text without a NUL can be printed
  // when its precision does not exceed its length.
  const int limit = conv.precision >= 0 ? conv.precision : INT32_MAX;
  while (length < limit && text[length] != '\0') ++length;
  PutField(o, conv, text, length, ' ');
}

// Digits of magnitude in the base, with sign or "0x" prefix, padded as the conversion asks.
void PutNumber(Output& o, const Conversion& conv, bool negative, uint64_t magnitude, unsigned base,
               bool upper) {
  // The longest 64-bit value has 20 decimal digits, so 24 places suffice.
  std::array<char, 24> digits{};
  int count = 0;
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Digits come out lowest first and are printed from the end. The loop runs at least once, so
  // that zero prints as "0".
  do {
    digits[count++] = alphabet[magnitude % base];
    magnitude /= base;
  } while (magnitude != 0);

  std::array<char, 2> prefix{};
  int prefixLength = 0;
  // Sign and "0x" exclude each other, so two places are enough; zero gets no "0x".
  if (negative) {
    prefix[prefixLength++] = '-';
  } else if (conv.alternate && base == 16 && !(count == 1 && digits[0] == '0')) {
    prefix[prefixLength++] = '0';
    prefix[prefixLength++] = upper ? 'X' : 'x';
  }
  const int precisionZeros = conv.precision > count ? conv.precision - count : 0;
  const int body = prefixLength + precisionZeros + count;
  const int pad = conv.width > body ? conv.width - body : 0;
  const bool zeroFill = conv.zeroPad && !conv.leftAlign;

  // Blanks go before the prefix but fill zeros after it: %#06x with 255 has a body of 4 and a pad
  // of 2, giving 0x00ff, while %#6x gives two blanks and 0xff.
  if (!conv.leftAlign && !zeroFill) o.Repeat(' ', pad);
  for (int i = 0; i < prefixLength; ++i) o.Put(prefix[i]);
  if (zeroFill) o.Repeat('0', pad);
  o.Repeat('0', precisionZeros);
  while (count > 0) o.Put(digits[--count]);
  if (conv.leftAlign) o.Repeat(' ', pad);
}

void PutSigned(Output& o, const Conversion& conv, va_list& args) {
  // The type read must match the argument passed, or the following arguments would be misread. The
  // list comes by reference, so the caller sees it advance.
  const int64_t value = conv.isLong ? va_arg(args, long) : va_arg(args, int);
  const bool negative = value < 0;
  // Negating through unsigned arithmetic keeps the most negative value defined.
  const uint64_t magnitude = negative ? uint64_t{0} - static_cast<uint64_t>(value)
                                      : static_cast<uint64_t>(value);
  PutNumber(o, conv, negative, magnitude, 10, false);
}

void PutUnsigned(Output& o, const Conversion& conv, va_list& args, unsigned base, bool upper) {
  const uint64_t value = conv.isLong ? va_arg(args, unsigned long) : va_arg(args, unsigned int);
  PutNumber(o, conv, false, value, base, upper);
}

}  // namespace

size_t FormatBoundedV(char* out, size_t capacity, const char* format, va_list args) {
  if (!out || capacity == 0) return 0;
  Output o{out, capacity};
  va_list ap;
  // Working on a copy leaves the caller's list where it was.
  va_copy(ap, args);
  for (const char* p = format ? format : ""; *p != '\0'; ++p) {
    if (*p != '%') {
      o.Put(*p);
      continue;
    }
    ++p;
    if (*p == '%') {
      o.Put('%');
      continue;
    }
    Conversion conv;
    // Flags may come in any order and repeat. A leading 0 is taken here as a flag, so the width
    // starts at the first nonzero digit.
    for (;; ++p) {
      if (*p == '-') conv.leftAlign = true;
      else if (*p == '0') conv.zeroPad = true;
      else if (*p == '#') conv.alternate = true;
      else break;
    }
    conv.width = ReadNumber(p);
    if (*p == '.') {
      ++p;
      conv.precision = ReadNumber(p);
    }
    if (*p == 'l' || *p == 'L') {
      conv.isLong = true;
      ++p;
    }
    switch (*p) {
      case 's': PutString(o, conv, va_arg(ap, const char*)); break;
      case 'c': {
        const char c = static_cast<char>(va_arg(ap, int));
        // A NUL character is left out together with its padding, since it would end the text early
        // for a reader of the result.
        if (c != '\0') PutField(o, conv, &c, 1, ' ');
        break;
      }
      case 'd':
      case 'i': PutSigned(o, conv, ap); break;
      case 'u': PutUnsigned(o, conv, ap, 10, false); break;
      case 'x': PutUnsigned(o, conv, ap, 16, false); break;
      case 'X': PutUnsigned(o, conv, ap, 16, true); break;
      // Stepping back lets the loop's own increment land on the NUL again and stop, instead of
      // running past the template.
      case '\0': --p; break;  // a lone '%' at the end prints nothing
      default: o.Put(*p); break;
    }
  }
  va_end(ap);
  out[o.length] = '\0';
  return o.length;
}

size_t FormatBounded(char* out, size_t capacity, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const size_t length = FormatBoundedV(out, capacity, format, args);
  va_end(args);
  return length;
}
