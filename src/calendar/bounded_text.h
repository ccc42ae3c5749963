#pragma once
// A text being built in a caller's buffer: appends stop at capacity - 1 characters and
// the text stays NUL-terminated after every step.
#include <cstddef>
#include <cstdint>

class BoundedText {
 public:
  BoundedText(char* out, size_t capacity) : out_(out), capacity_(out ? capacity : 0) {
    if (capacity_ > 0) out_[0] = '\0';
  }

  void Append(const char* text) {
    if (!text) return;
    while (*text && length_ + 1 < capacity_) out_[length_++] = *text++;
    if (capacity_ > 0) out_[length_] = '\0';
  }

  void AppendChar(char c) {
    const char text[2] = {c, '\0'};
    Append(text);
  }

  // Decimal, with a leading "0" to at least minimumDigits digits.
  void AppendNumber(int32_t value, int minimumDigits) {
    char digits[16];
    int count = 0;
    const bool negative = value < 0;
    int64_t rest = negative ? -static_cast<int64_t>(value) : value;
    do {
      digits[count++] = static_cast<char>('0' + rest % 10);
      rest /= 10;
    } while (rest > 0);
    while (count < minimumDigits && count < 10) digits[count++] = '0';
    if (negative) AppendChar('-');
    while (count > 0) AppendChar(digits[--count]);
  }

  size_t length() const { return length_; }

 private:
  char* out_;
  size_t capacity_;
  size_t length_ = 0;
};
