// Section "intl" values from arbitrary bytes: the first byte says which keys are present,
// the rest are the values separated by newlines. The settings read from them must be
// usable, and every date and time text must stay inside a heap block of exactly its
// capacity, so that a write or read past it is caught.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "calendar/date_text.h"
#include "calendar/intl_settings.h"

namespace {

constexpr std::array<const char*, 8> kKeys = {"iDate", "iTime", "iTLZero", "s1159",
                                               "s2359", "sDate", "sTime", "sShortDate"};

struct Section {
  std::array<bool, kKeys.size()> present{};
  std::array<std::string, kKeys.size()> values;
};

void Check(bool condition) {
  if (!condition) std::abort();
}

const std::string* Find(const Section& section, const char* key) {
  for (size_t i = 0; i < kKeys.size(); ++i) {
    if (std::strcmp(kKeys[i], key) == 0) return section.present[i] ? &section.values[i] : nullptr;
  }
  return nullptr;
}

size_t GetString(void* context, const char* key, const char* fallback, char* out,
                 size_t capacity) {
  const std::string* value = Find(*static_cast<const Section*>(context), key);
  const char* text = value ? value->c_str() : fallback;
  size_t length = 0;
  while (text[length] && length + 1 < capacity) {
    out[length] = text[length];
    ++length;
  }
  out[length] = '\0';
  return length;
}

// Leading blanks, a sign and decimal digits, as the profile calls read a number.
int32_t GetInt(void* context, const char* key, int32_t fallback) {
  const std::string* value = Find(*static_cast<const Section*>(context), key);
  if (!value) return fallback;
  const char* p = value->c_str();
  while (*p == ' ' || *p == '\t') ++p;
  const bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  uint32_t number = 0;
  while (*p >= '0' && *p <= '9') number = number * 10 + static_cast<uint32_t>(*p++ - '0');
  return static_cast<int32_t>(negative ? 0u - number : number);
}

bool EndsInside(const char* text, size_t capacity) {
  return std::memchr(text, '\0', capacity) != nullptr;
}

void CheckSettings(const IntlSettings& s) {
  Check(s.dateOrder >= 0 && s.dateOrder <= 2);
  Check(s.clock24 == 0 || s.clock24 == 1);
  Check(s.hourLeadingZero == 0 || s.hourLeadingZero == 1);
  Check(s.monthLeadingZero == 0 || s.monthLeadingZero == 1);
  Check(s.dayLeadingZero == 0 || s.dayLeadingZero == 1);
  Check(EndsInside(s.amText, sizeof s.amText) && EndsInside(s.pmText, sizeof s.pmText));
  Check(s.dateSeparator[0] != '\0' && s.dateSeparator[1] == '\0');
  Check(s.timeSeparator[0] != '\0' && s.timeSeparator[1] == '\0');
}

// Formats into a block of exactly capacity bytes and checks the text ends inside it.
template <typename Format>
void FormatInto(size_t capacity, Format format) {
  std::vector<char> block(capacity);
  char* out = capacity ? block.data() : nullptr;
  format(out, capacity);
  if (capacity) Check(EndsInside(out, capacity));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Section section;
  const uint8_t mask = data[0];
  size_t key = 0;
  for (size_t i = 1; i < size && key < kKeys.size(); ++i) {
    if (data[i] == '\n') {
      ++key;
    } else if (data[i] != '\0') {
      section.values[key].push_back(static_cast<char>(data[i]));
    }
  }
  for (size_t i = 0; i < kKeys.size(); ++i) section.present[i] = (mask >> i) & 1;

  const IntlReader reader{&section, GetString, GetInt};
  Check(ReadIntlSettings(reader, &intlSettings) == 1);
  CheckSettings(intlSettings);

  // Times and dates, chosen from the input so each run covers a few of them.
  const uint32_t seed = static_cast<uint32_t>(size * 2654435761u) ^ mask;
  for (int i = 0; i < 4; ++i) {
    const int hour = static_cast<int>((seed >> (i * 3)) % 24);
    const int minute = static_cast<int>((seed >> (i * 5)) % 60);
    const size_t capacity = (seed >> (i * 4)) % 34;
    FormatInto(capacity, [&](char* out, size_t cap) { FormatTime(hour, minute, out, cap); });
    CalendarDate date{};
    DayNumberToDate(static_cast<DayNumber>((seed >> i) % (LAST_DAY_NUMBER + 1)), &date);
    FormatInto(capacity, [&](char* out, size_t cap) { FormatDate(&date, out, cap); });
    FormatInto(capacity, [&](char* out, size_t cap) {
      GetMonthName(date.month, i % 3, out, cap);
      GetWeekdayName(date.weekday, i % 3, out, cap);
    });
  }
  intlSettings = DEFAULT_INTL_SETTINGS;
  return 0;
}
