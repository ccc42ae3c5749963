#pragma once
// Reading a latitude or longitude kept as text in the pack's profile section.

// The degrees the text holds: a decimal number, surrounded by nothing but blanks, inside
// -limit..limit. Anything else (empty, letters, a number out of range) gives fallback.
double PlaceDegrees(const char* text, double limit, double fallback);
