#pragma once
// The test runner never starts a browser: every help page the program asks to open is
// recorded here instead, in the order asked.
#include <string>
#include <vector>

// Installs the recorder as the help page opener; the runner's main does it once.
void InstallHelpRecorder();
// Every page asked for since the last call (full paths), and forgets them.
std::vector<std::wstring> TakeHelpPages();
// The file name of the one page asked for since the last call: "" when none was, and
// "(n pages)" when there were several.
std::wstring TakeHelpPageName();
