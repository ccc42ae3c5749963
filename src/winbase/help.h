#pragma once
// Context help. With a WinHelp file beside the program (CALDESK.HLP, and the utility
// library's file for the help commands) help goes to WinHelp; otherwise the context's
// page of the help folder beside the program opens in the user's browser.
#include <cstdint>

#include "base/help_topics.h"

// Builds the help file path and the help folder path from the program's module path;
// called once at start-up. 1 on success, 0 when the module path cannot be had.
int BuildHelpFilePath();
// The help file path BuildHelpFilePath made (empty before).
const char* HelpFilePath();
// The help folder, "<folder of the program>\help" (empty before BuildHelpFilePath).
const wchar_t* HelpFolderPath();
// Points help at another folder (tests, a relocated installation). nullptr or an empty
// text leaves help without a folder, which then reports that help cannot be opened.
void SetHelpFolderPath(const wchar_t* folder);

// Opens one page: the full path of an existing .html file inside the help folder.
// Returns 1 when the page was handed to the browser. The default opener is the shell's
// "open" verb; tests install one that records the path instead.
using HelpPageOpenerFn = int (*)(const wchar_t* pagePath);
// nullptr restores the shell's opener.
void InstallHelpPageOpener(HelpPageOpenerFn opener);

// Shows help for a context. Closing help (2) closes a WinHelp window this program
// opened and does nothing else. Without help files the context's page opens, the
// contents page when that page is missing; without a help folder the user is told that
// the help cannot be opened. Always 1.
int ShowHelp(uint16_t context);
