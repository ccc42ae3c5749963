#pragma once
// The structure of an iCalendar file: content lines unfolded and split into name,
// parameters and value, nested into components between BEGIN and END. Names of
// properties, parameters and components are kept in upper case; values as written.
#include <string>
#include <string_view>
#include <vector>

struct IcsParameter {
  std::string name;
  std::vector<std::string> values;  // without their quotes
};

struct IcsProperty {
  std::string name;
  std::vector<IcsParameter> parameters;
  std::string value;
  int line = 0;  // the file's line where the content line starts
  // The first value of the parameter, or nullptr when the line has none.
  const std::string* Parameter(std::string_view name) const;
};

struct IcsComponent {
  std::string name;
  int line = 0;     // line of its BEGIN
  int endLine = 0;  // line of its END
  std::vector<IcsProperty> properties;
  std::vector<IcsComponent> children;
  // The first property of that name, or nullptr.
  const IcsProperty* Find(std::string_view name) const;
};

struct IcsError {
  int line = 0;
  std::string message;
};

// Splits text (UTF-8, lines ended by CR LF or LF, a byte-order mark allowed) into the
// calendars it holds. 1, or 0 with the line and the reason when the text is not an
// iCalendar file or breaks its syntax.
int ParseIcsStructure(std::string_view text, std::vector<IcsComponent>& calendars, IcsError& error);
