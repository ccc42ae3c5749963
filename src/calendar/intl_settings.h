#pragma once
// The user's date and time conventions (section "intl" of WIN.INI), held in one
// process-wide record that the date texts, the spin control and the views read.
#include <cstddef>
#include <cstdint>

struct IntlSettings {
  int16_t dateOrder;        // 0 month-day-year, 1 day-month-year, 2 year-month-day
  int16_t clock24;          // nonzero: 24-hour clock
  int16_t hourLeadingZero;  // nonzero: hours below 10 written with a leading "0"
  char amText[16];
  char pmText[16];
  char dateSeparator[2];
  char timeSeparator[2];
  int16_t monthLeadingZero;  // picture holds "MM"
  int16_t dayLeadingZero;    // picture holds "DD"
};

// The settings used when section "intl" is absent.
constexpr IntlSettings DEFAULT_INTL_SETTINGS = {0, 0, 0, "AM", "PM", "/", ":", 0, 1};

extern IntlSettings intlSettings;

// Where the settings are read from: one key of section "intl" at a time.
struct IntlReader {
  void* context;
  // Copies the key's text (or fallback when the key is absent) into out, cut at
  // capacity - 1 and NUL-terminated; returns the length copied.
  size_t (*getString)(void* context, const char* key, const char* fallback, char* out,
                      size_t capacity);
  // The key's value as a whole number, or fallback when the key is absent.
  int32_t (*getInt)(void* context, const char* key, int32_t fallback);
};

// Builds the settings from the reader. Values that cannot be used (a date order other
// than 0..2, an empty, control or digit separator, a picture without M or D) give
// their defaults. Returns 1.
int ReadIntlSettings(const IntlReader& reader, IntlSettings* settings);

// Reads section "intl" of WIN.INI into intlSettings; returns 1. Windows only.
int LoadIntlSettings();
