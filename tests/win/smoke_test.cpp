#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "base/string_source.h"
#include "resources/caldesk_ids.h"
#include "resources/vexlo_ids.h"

namespace {

struct TableEntry {
  uint16_t id;
  const char* text;
};

#define VX_STRING(id, text) TableEntry{id, text},
constexpr TableEntry kProgramTable[] = {
#include "resources/caldesk_strings.inc"
};
constexpr TableEntry kLibraryTable[] = {
#include "resources/vexlo_strings.inc"
};
#undef VX_STRING

std::string Loaded(HMODULE module, UINT id) {
  std::array<char, 4096> text{};
  const int length = LoadStringA(module, id, text.data(), static_cast<int>(text.size()));
  return std::string(text.data(), length > 0 ? length : 0);
}

// The resource compiler and the C++ compiler read the same table sources; every text
// must come out of the compiled string tables exactly as the built-in tables hold it.
TEST(Smoke, BuiltInStringsMatchTheCompiledTables) {
  const HMODULE program = GetModuleHandleA(nullptr);
  for (const TableEntry& entry : kProgramTable) {
    ASSERT_NE(nullptr, BuiltinString(entry.id)) << entry.id;
    EXPECT_EQ(std::string(BuiltinString(entry.id)), Loaded(program, entry.id)) << entry.id;
  }
  const HMODULE library = GetModuleHandleA("vexlo.dll");
  ASSERT_NE(nullptr, library);
  for (const TableEntry& entry : kLibraryTable) {
    ASSERT_NE(nullptr, BuiltinString(entry.id)) << entry.id;
    EXPECT_EQ(std::string(BuiltinString(entry.id)), Loaded(library, entry.id)) << entry.id;
  }
}

}  // namespace
