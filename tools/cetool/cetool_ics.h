#pragma once
// cetool's iCalendar commands: export-ics and import-ics.
#include <string>

// The document helpers of cetool that the commands share.
struct CetoolDocument {
  int (*openOrFail)(const char* file);
  int (*failed)(const char* what);
  int (*usage)(const char* problem);
  int (*parseDay)(const char* text, int& day);
  // Saves the document as target (Save As without a question).
  int (*saveAs)(const char* target);
};

int CommandExportIcs(int argc, char** argv, const CetoolDocument& document);
int CommandImportIcs(int argc, char** argv, const CetoolDocument& document);
