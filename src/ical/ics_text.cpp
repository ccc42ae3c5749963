/*
 * Converts text between Windows-1252 and UTF-8, and writes and reads the escapes and folding of
 * calendar lines. Both conversions share kHighControls for bytes 0x80 to 0x9F, one by index and
 * the other by search, so changing the table changes both directions. Everything that reads UTF-8
 * goes through DecodeUtf8, whose length of 0 marks a malformed sequence, and each caller then
 * chooses whether to copy, step over or report the byte. Folding works on finished UTF-8 and
 * should come after conversion and escaping, as these change the length.
 */
#include "ical/ics_text.h"

#include <array>
#include <cstdint>

namespace {

// Windows-1252 bytes 0x80-0x9F. The five bytes the code page leaves undefined map to
// the C1 controls of the same number, as Windows converts them, so that they survive.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // Six bits go into each following byte and the rest into the lead: 0x20AC becomes E2 82 AC.
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one well-formed character at text[at]; its length, or 0.
size_t DecodeUtf8(std::string_view text, size_t at, uint32_t& c) {
  const auto b = [&](size_t i) { return static_cast<uint8_t>(text[at + i]); };
  const size_t left = text.size() - at;
  const uint8_t lead = b(0);
  if (lead < 0x80) return c = lead, 1;
  // Leads 0xC0 and 0xC1 could only begin overlong two-byte forms, so refusing them here spares a
  // check for n == 2 below. A continuation byte in lead position also gives 0.
  size_t n = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (lead >= 0xF5) n = 0;
  if (n == 0 || left < n) return 0;
  // Keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  c = lead & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return 0;
    c = c << 6 | (b(i) & 0x3F);
  }
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF))) return 0;
  if (c >= 0xD800 && c <= 0xDFFF) return 0;
  return n;
}

}  // namespace

std::string CodePageToUtf8(std::string_view text, int* dropped) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto byte = static_cast<uint8_t>(ch);
    if ((byte < 0x20 && byte != '\t' && byte != '\r' && byte != '\n') || byte == 0x7F) {
      // Added to the caller's number, not set, so one counter can serve several texts.
      if (dropped) ++*dropped;
      continue;
    }
    if (byte >= 0x80 && byte < 0xA0) {
      AppendUtf8(out, kHighControls[byte - 0x80]);
    } else {
      // ASCII and 0xA0 to 0xFF have the same numbers in Unicode.
      AppendUtf8(out, byte);
    }
  }
  return out;
}

std::string Utf8ToCodePage(std::string_view text, int* replaced) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    uint32_t c = 0;
    size_t n = DecodeUtf8(text, at, c);
    if (n == 0) {
      // Moves on by a single byte, so decoding resumes at the next possible character. Such bytes
      // are not counted in replaced.
      out += text[at++];
      continue;
    }
    at += n;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    // U+0080 to U+009F come here too: U+0081 finds itself in the table, while U+0080 has no byte
    // and becomes "?".
    int byte = -1;
    for (size_t i = 0; i < kHighControls.size(); ++i)
      if (kHighControls[i] == c) byte = static_cast<int>(0x80 + i);
    if (byte < 0) {
      byte = '?';
      if (replaced) ++*replaced;
    }
    out += static_cast<char>(byte);
  }
  return out;
}

size_t Utf8SequenceLength(std::string_view text) {
  uint32_t c;
  // Empty text also gives 1, so the caller has to check for the end itself.
  size_t n = text.empty() ? 0 : DecodeUtf8(text, 0, c);
  return n == 0 ? 1 : n;
}

int IsValidUtf8(std::string_view text, size_t* badAt) {
  for (size_t at = 0; at < text.size();) {
    uint32_t c;
    size_t n = DecodeUtf8(text, at, c);
    if (n == 0) {
      // The offset is written only on failure.
      if (badAt) *badAt = at;
      return 0;
    }
    at += n;
  }
  return 1;
}

std::string EscapeIcsText(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (c) {
      case '\\': out += "\\\\"; break;
      case ';': out += "\\;"; break;
      case ',': out += "\\,"; break;
      case '\r':
        // A CR LF pair is taken as one break; otherwise it would come out as two.
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += "\\n";
        break;
      case '\n': out += "\\n"; break;
      default: out += c;
    }
  }
  return out;
}

std::string UnescapeIcsText(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // A lone backslash at the very end has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      out += value[i];
      continue;
    }
    const char next = value[++i];
    if (next == 'n' || next == 'N') {
      out += "\r\n";
    } else {
      out += next;
    }
  }
  return out;
}

void AppendFoldedLine(std::string& out, std::string_view line) {
  constexpr size_t kLimit = 75;
  size_t room = kLimit;  // the first line has 75 octets; later ones a space and 74
  while (line.size() > room) {
    size_t cut = room;
    // Back off to the start of a character, never splitting a UTF-8 sequence.
    while (cut > 0 && (static_cast<uint8_t>(line[cut]) & 0xC0) == 0x80) --cut;
    // Reached when every byte back to the start is a continuation byte, which happens only in
    // malformed text. Cutting at room keeps the loop advancing.
    if (cut == 0) cut = room;
    out.append(line.substr(0, cut));
    out += "\r\n ";
    line.remove_prefix(cut);
    // The space that opens a continuation line counts toward its 75 octets.
    room = kLimit - 1;
  }
  out.append(line);
  out += "\r\n";
}
