#pragma once
// Where the portable core finds the texts of string identifiers (message templates,
// profile keys, month and weekday names). The program installs a lookup that goes
// through the utility library; without one, the built-in English tables are used,
// which hold the same texts as the program's and the library's string tables.
#include <cstdint>

using StringLookupFn = const char* (*)(uint16_t id);

// Installs the lookup used by LookupString; nullptr restores the built-in tables.
void InstallStringLookup(StringLookupFn lookup);

// The text of an identifier, or nullptr when there is none. The text stays valid
// for the life of the program (or of the installed lookup's texts).
const char* LookupString(uint16_t id);

// The built-in text of an identifier (program strings first, then the library's).
const char* BuiltinString(uint16_t id);
