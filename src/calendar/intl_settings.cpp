#include "calendar/intl_settings.h"

#include <cstring>

IntlSettings intlSettings = DEFAULT_INTL_SETTINGS;

namespace {

constexpr size_t kPictureCapacity = 512;

size_t ReadText(const IntlReader& reader, const char* key, const char* fallback, char* out,
                size_t capacity) {
  if (reader.getString) {
    out[0] = '\0';
    reader.getString(reader.context, key, fallback, out, capacity);
  } else {
    std::strncpy(out, fallback, capacity);
  }
  out[capacity - 1] = '\0';  // whatever the reader did, the text ends inside the buffer
  return std::strlen(out);
}

int32_t ReadNumber(const IntlReader& reader, const char* key, int32_t fallback) {
  return reader.getInt ? reader.getInt(reader.context, key, fallback) : fallback;
}

int16_t Flag(int32_t value) { return value != 0 ? 1 : 0; }

// A separator has to be one visible non-digit character, or times and dates could not
// be read back apart.
void ReadSeparator(const IntlReader& reader, const char* key, const char* fallback,
                   char (&out)[2]) {
  ReadText(reader, key, fallback, out, sizeof out);
  const unsigned char c = static_cast<unsigned char>(out[0]);
  if (c < 0x20 || c == 0x7F || (c >= '0' && c <= '9')) std::memcpy(out, fallback, sizeof out);
}

}  // namespace

int ReadIntlSettings(const IntlReader& reader, IntlSettings* settings) {
  if (!settings) return 1;
  const IntlSettings& d = DEFAULT_INTL_SETTINGS;
  IntlSettings s = d;

  const int32_t order = ReadNumber(reader, "iDate", d.dateOrder);
  s.dateOrder = static_cast<int16_t>(order >= 0 && order <= 2 ? order : d.dateOrder);
  s.clock24 = Flag(ReadNumber(reader, "iTime", d.clock24));
  s.hourLeadingZero = Flag(ReadNumber(reader, "iTLZero", d.hourLeadingZero));
  ReadText(reader, "s1159", d.amText, s.amText, sizeof s.amText);
  ReadText(reader, "s2359", d.pmText, s.pmText, sizeof s.pmText);
  ReadSeparator(reader, "sDate", d.dateSeparator, s.dateSeparator);
  ReadSeparator(reader, "sTime", d.timeSeparator, s.timeSeparator);

  char picture[kPictureCapacity] = {};
  ReadText(reader, "sShortDate", "M/dd/yy", picture, sizeof picture);
  for (char* c = picture; *c; ++c) {
    if (*c >= 'a' && *c <= 'z') *c = static_cast<char>(*c - 'a' + 'A');
  }
  // A picture with neither a month nor a day in it is no date picture at all.
  if (std::strchr(picture, 'M') || std::strchr(picture, 'D')) {
    s.monthLeadingZero = std::strstr(picture, "MM") ? 1 : 0;
    s.dayLeadingZero = std::strstr(picture, "DD") ? 1 : 0;
  }

  *settings = s;
  return 1;
}
