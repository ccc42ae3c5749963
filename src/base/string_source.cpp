/*
 * Finds texts by identifier, through an installed function or in two constant tables searched from
 * front to back. The tables are filled by including lists whose VX_STRING lines expand to array
 * entries.
 */
#include "base/string_source.h"

#include <algorithm>
#include <array>
#include <span>

#include "resources/caldesk_ids.h"
#include "resources/vexlo_ids.h"

namespace {

struct StringEntry {
  uint16_t id;
  const char* text;
};

#define VX_STRING(id, text) StringEntry{id, text},
constexpr StringEntry kProgramStrings[] = {
#include "resources/caldesk_strings.inc"
};
constexpr StringEntry kLibraryStrings[] = {
#include "resources/vexlo_strings.inc"
};
#undef VX_STRING

StringLookupFn installedLookup = nullptr;

const char* FindIn(std::span<const StringEntry> table, uint16_t id) {
  auto it = std::find_if(table.begin(), table.end(),
                         [id](const StringEntry& e) { return e.id == id; });
  return it == table.end() ? nullptr : it->text;
}

}  // namespace

void InstallStringLookup(StringLookupFn lookup) { installedLookup = lookup; }

const char* BuiltinString(uint16_t id) {
  // An identifier present in both tables gets the program's text.
  if (const char* text = FindIn(kProgramStrings, id)) return text;
  return FindIn(kLibraryStrings, id);
}

const char* LookupString(uint16_t id) {
  // An installed lookup replaces the tables entirely; its nullptr is not retried there.
  return installedLookup ? installedLookup(id) : BuiltinString(id);
}
