#pragma once
// Context help through WinHelp: the program's own help file beside the program, and
// the utility library's help file for the help commands.
#include <cstdint>

constexpr uint16_t HELP_CONTEXT_CLOSE = 2;     // close help
constexpr uint16_t HELP_CONTEXT_INDEX = 3;     // index of the library's help file
constexpr uint16_t HELP_CONTEXT_ON_HELP = 4;   // help on help

// Builds the help file path from the program's module path; called once at start-up.
// 1 on success, 0 when the module path cannot be had (help then does nothing).
int BuildHelpFilePath();
// The path BuildHelpFilePath made (empty before).
const char* HelpFilePath();
// Shows help for a context: 2, 3 and 4 are help commands on the library's help file,
// every other context a topic of the program's help file. A help file that does not
// exist makes this a quiet no-op. Always 1.
int ShowHelp(uint16_t context);
