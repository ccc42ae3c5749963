/*
 * Turns calendar text into a tree of components in stages, each working on the result of the one
 * before. Physical lines are first joined into content lines and checked for UTF-8; then each is
 * split into name, parameters and raw value and either opens a component, closes one or is stored
 * as a property of the innermost open one. The first error stops the reading: its line and message
 * go into the caller's IcsError and 0 travels up through the returns.
 */
#include "ical/ics_lines.h"

#include <cctype>

#include "ical/ics_text.h"

namespace {

// Components nest no deeper than this (a calendar, an event, an alarm, a zone and its
// rules need four); deeper nesting is refused rather than followed.
constexpr size_t kMaxDepth = 16;

// The line is the number of the first physical line, so an error in a folded line points to where
// it starts.
struct ContentLine {
  std::string text;
  int line;
};

bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; }

// Names are stored in upper case, so "begin:vevent" is read too; Parameter and Find compare
// exactly and need upper-case names from their callers.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

int Fail(IcsError& error, int line, std::string message) {
  error.line = line;
  error.message = std::move(message);
  return 0;
}

// Joins folded lines; a line that starts with a space or a TAB continues the one before.
int Unfold(std::string_view text, std::vector<ContentLine>& lines, IcsError& error) {
  int number = 0;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view piece = text.substr(at, end - at);
    at = end + 1;
    ++number;
    // Both CRLF and bare LF endings pass, but only one carriage return is dropped: any other is
    // refused below.
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    if (piece.find('\0') != std::string_view::npos) return Fail(error, number, "a NUL byte in the line");
    if (piece.find('\r') != std::string_view::npos) return Fail(error, number, "a carriage return inside the line");
    if (!piece.empty() && (piece[0] == ' ' || piece[0] == '\t')) {
      if (lines.empty()) return Fail(error, number, "a continuation line with no line before it");
      // Only the first blank is the fold mark: "SUMMARY:ab" followed by "  c" (two spaces) gives
      // "SUMMARY:ab c".
      lines.back().text.append(piece.substr(1));
      continue;
    }
    // Blank lines still count in the numbering, and a continuation after one joins the last line
    // that had text.
    if (piece.empty()) continue;
    lines.push_back({std::string(piece), number});
  }
  return 1;
}

// name *(";" param) ":" value
int SplitLine(const ContentLine& in, IcsProperty& out, IcsError& error) {
  const std::string& s = in.text;
  size_t i = 0;
  while (i < s.size() && IsNameChar(s[i])) ++i;
  if (i == 0) return Fail(error, in.line, "a content line must start with a property name");
  out.name = Upper(std::string_view(s).substr(0, i));
  out.line = in.line;
  while (i < s.size() && s[i] == ';') {
    size_t start = ++i;
    while (i < s.size() && IsNameChar(s[i])) ++i;
    if (i == start || i >= s.size() || s[i] != '=')
      return Fail(error, in.line, "a bad parameter in " + out.name);
    IcsParameter parameter;
    parameter.name = Upper(std::string_view(s).substr(start, i - start));
    // Each pass starts on "=" or ",", so every parameter gets at least one value, perhaps an empty
    // one: ;X="a:b",c gives a:b and c.
    do {
      ++i;  // past "=" or ","
      std::string value;
      if (i < s.size() && s[i] == '"') {
        size_t close = s.find('"', i + 1);
        if (close == std::string::npos)
          return Fail(error, in.line, "an unclosed quote in parameter " + parameter.name);
        value = s.substr(i + 1, close - i - 1);
        // Text straight after the closing quote, as in "a"b, ends both loops and is refused by the
        // colon check below.
        i = close + 1;
      } else {
        size_t startValue = i;
        while (i < s.size() && s[i] != ';' && s[i] != ':' && s[i] != ',' && s[i] != '"') ++i;
        if (i < s.size() && s[i] == '"')
          return Fail(error, in.line, "a quote inside parameter " + parameter.name);
        value = s.substr(startValue, i - startValue);
      }
      parameter.values.push_back(std::move(value));
    } while (i < s.size() && s[i] == ',');
    out.parameters.push_back(std::move(parameter));
  }
  if (i >= s.size() || s[i] != ':') return Fail(error, in.line, "no colon after the name of " + out.name);
  // Only the first colon outside quotes separates: X:a:b has the value a:b. Escapes are left in
  // place.
  out.value = s.substr(i + 1);
  return 1;
}

}  // namespace

// Gives the first value only; the pointer is into this property and lasts no longer than its
// parameters stay unchanged.
const std::string* IcsProperty::Parameter(std::string_view name) const {
  for (const IcsParameter& p : parameters)
    if (p.name == name && !p.values.empty()) return &p.values.front();
  return nullptr;
}

const IcsProperty* IcsComponent::Find(std::string_view name) const {
  for (const IcsProperty& p : properties)
    if (p.name == name) return &p;
  return nullptr;
}

// On failure, calendars may still hold those completed before the error.
int ParseIcsStructure(std::string_view text, std::vector<IcsComponent>& calendars, IcsError& error) {
  calendars.clear();
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  std::vector<ContentLine> lines;
  if (!Unfold(text, lines, error)) return 0;
  if (lines.empty()) return Fail(error, 1, "the file is empty");
  // After unfolding: folding counts octets, so a writer may split a character.
  for (const ContentLine& line : lines)
    if (!IsValidUtf8(line.text)) return Fail(error, line.line, "the line is not UTF-8");

  std::vector<IcsComponent> open;  // the components being read, outermost first
  for (const ContentLine& line : lines) {
    IcsProperty property;
    if (!SplitLine(line, property, error)) return 0;
    if (property.name == "BEGIN") {
      const std::string name = Upper(property.value);
      if (name.empty() || name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-") != std::string::npos)
        return Fail(error, line.line, "a bad component name after BEGIN");
      if (open.empty() && name != "VCALENDAR")
        return Fail(error, line.line, "BEGIN:VCALENDAR expected, found BEGIN:" + name);
      // With 16 components open, a 17th BEGIN is refused.
      if (open.size() >= kMaxDepth) return Fail(error, line.line, "components nested too deeply");
      IcsComponent component;
      component.name = name;
      component.line = line.line;
      open.push_back(std::move(component));
    } else if (property.name == "END") {
      const std::string name = Upper(property.value);
      if (open.empty()) return Fail(error, line.line, "END:" + name + " without a BEGIN");
      if (open.back().name != name)
        return Fail(error, line.line,
                    "END:" + name + " does not close BEGIN:" + open.back().name + " of line " +
                        std::to_string(open.back().line));
      // Moved out before the pop destroys it; after the pop, the back of the stack is its parent.
      IcsComponent done = std::move(open.back());
      done.endLine = line.line;
      open.pop_back();
      if (open.empty()) {
        calendars.push_back(std::move(done));
      } else {
        open.back().children.push_back(std::move(done));
      }
    } else {
      if (open.empty())
        return Fail(error, line.line,
                    calendars.empty() ? "BEGIN:VCALENDAR expected, found " + property.name
                                      : property.name + " after the end of the calendar");
      open.back().properties.push_back(std::move(property));
    }
  }
  if (!open.empty()) {
    const IcsComponent& last = open.back();
    // There is a last line to report, since an empty list was refused above.
    return Fail(error, lines.back().line,
                "the file ends inside BEGIN:" + last.name + " of line " + std::to_string(last.line));
  }
  return 1;
}
