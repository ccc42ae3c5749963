#pragma once
// Scanning of one number the way the C conversions "%i" and "%lf" read it, without the
// undefined behaviour of values too large for the destination.
#include <cstdint>

struct ScannedInteger {
  int64_t value = 0;     // saturated to the int64_t range
  uint64_t wrapped = 0;  // the value modulo 2^64, so its low bits are exact
  const char* end = nullptr;
};

// Reads at p, after optional blanks: an optional sign, then "0x"/"0X" and hex digits,
// or "0" and octal digits, or decimal digits. 1 when a number was read (result->end
// points past it), else 0.
int ScanInteger(const char* p, ScannedInteger* result);

// Reads at p, after optional blanks: an optional sign, decimal digits with an optional
// point and fraction (at least one digit in all), and an optional exponent. Names such
// as "inf" or "nan" and hexadecimal reals are not numbers here. 1 when read.
int ScanReal(const char* p, double* value, const char** end);

// 1 when only blanks follow p.
int OnlyBlanksFollow(const char* p);

// The blanks that "%i" and "%1s" skip: space, tab, newline, vertical tab, form feed, return.
constexpr bool IsScanBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
