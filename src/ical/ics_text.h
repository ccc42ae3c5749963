#pragma once
// Texts between the book and iCalendar files: event texts are single bytes of the
// Windows-1252 code page, calendar files are UTF-8; TEXT values escape backslash,
// semicolon, comma and line breaks; content lines are folded at 75 octets.
#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 form of a Windows-1252 text. Control characters other than TAB, CR and LF
// are left out (a calendar text cannot hold them); dropped counts them when given.
std::string CodePageToUtf8(std::string_view text, int* dropped = nullptr);
// The Windows-1252 form of a UTF-8 text; a character the code page lacks becomes "?"
// and is counted in replaced. Text that is not UTF-8 is taken byte for byte.
std::string Utf8ToCodePage(std::string_view text, int* replaced = nullptr);
// Length of the first character of a UTF-8 text (1 for a byte that starts none).
size_t Utf8SequenceLength(std::string_view text);
// 1 when the text is well-formed UTF-8 (no overlong forms, no surrogates).
int IsValidUtf8(std::string_view text, size_t* badAt = nullptr);

// A TEXT value: "\" ";" "," escaped, line breaks (CR LF, LF or CR alone) as "\n".
std::string EscapeIcsText(std::string_view text);
// The text of a TEXT value: "\n" and "\N" become CR LF (the book's notes break lines
// that way), "\\" "\;" "\," their characters; an unknown escape keeps its character.
std::string UnescapeIcsText(std::string_view value);

// Appends name and value as one content line, folded so that no line holds more than
// 75 octets and no UTF-8 character is split, ended with CR LF.
void AppendFoldedLine(std::string& out, std::string_view line);
