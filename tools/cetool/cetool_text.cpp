/*
 * Checks and converts command-line text without keeping any state. The parsers make sure that
 * characters are digits before they compute a value and test its range last, so output arguments
 * may be changed although 0 is returned. The escape functions and DayText translate between raw
 * values and what is typed or printed.
 */
#include "cetool_text.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

bool Digits(const char* text, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

int DigitsValue(const char* text, size_t count) {
  int value = 0;
  for (size_t i = 0; i < count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// A one- or two-digit field ending at stop; the position after it, or nullptr.
const char* SmallField(const char* text, char stop, int& value) {
  size_t n = 0;
  while (n < 2 && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  // A third digit fails here: in "123:" n stops at 2 and text[2] is '3', not the colon. With a
  // zero byte as stop, the field must end the text.
  if (n == 0 || text[n] != stop) return nullptr;
  value = DigitsValue(text, n);
  return text + n;
}

}  // namespace

int UnescapeArgument(const char* text, std::string& out) {
  out.clear();
  for (const char* p = text; *p; ++p) {
    if (*p != '\\') {
      out += *p;
      continue;
    }
    switch (p[1]) {
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case '\\': out += '\\'; break;
      // A backslash at the very end lands here too, as p[1] is then the terminator, so the step
      // below never passes it.
      default: return 0;
    }
    ++p;
  }
  return 1;
}

std::string EscapeForListing(const char* text) {
  std::string out;
  // Read as unsigned, since a byte of 128 or more could otherwise be negative and count as below
  // 32.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    switch (*p) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default:
        if (*p < 32) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", *p);
          out += hex;
        } else {
          out += static_cast<char>(*p);
        }
    }
  }
  return out;
}

int ParseDateText(const char* text, int& year, int& month, int& day) {
  if (std::strlen(text) != 10 || text[4] != '-' || text[7] != '-') return 0;
  if (!Digits(text, 4) || !Digits(text + 5, 2) || !Digits(text + 8, 2)) return 0;
  year = DigitsValue(text, 4);
  month = DigitsValue(text + 5, 2);
  day = DigitsValue(text + 8, 2);
  // Month lengths are not considered: 2023-02-30 gives 1.
  return year >= 1600 && month >= 1 && month <= 12 && day >= 1 && day <= 31 ? 1 : 0;
}

int ParseTimeText(const char* text, int& hour, int& minute) {
  const char* colon = SmallField(text, ':', hour);
  if (colon == nullptr || SmallField(colon + 1, '\0', minute) == nullptr) return 0;
  return hour <= 23 && minute <= 59 ? 1 : 0;
}

int ParseNumberText(const char* text, long low, long high, long& value) {
  size_t n = std::strlen(text);
  // At most nine digits keep the value at 999999999, which fits a 32-bit long. A sign is not a
  // digit and is refused.
  if (n == 0 || n > 9 || !Digits(text, n)) return 0;
  value = 0;
  for (size_t i = 0; i < n; ++i) value = value * 10 + (text[i] - '0');
  return value >= low && value <= high ? 1 : 0;
}

std::string DayText(DayNumber day) {
  CalendarDate date;
  DayNumberToDate(day, &date);
  char text[32];
  // CalendarDate counts month and day from 0, so month 0, day 0 prints as 01-01.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month + 1, date.day + 1);
  return text;
}
