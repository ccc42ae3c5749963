#pragma once
// The help contexts of the program and the page of the help folder that answers each.
// This table is the one place that joins the two: the help opener, its tests and the
// help folder's check (scripts/check-help.py) all read it.
#include <array>
#include <cstdint>
#include <string_view>

#include "resources/caldesk_ids.h"

// Help commands, passed to the utility library's help file when it exists.
constexpr uint16_t HELP_CONTEXT_CLOSE = 2;    // close help
constexpr uint16_t HELP_CONTEXT_INDEX = 3;    // index of the library's help file
constexpr uint16_t HELP_CONTEXT_ON_HELP = 4;  // help on help

struct HelpTopic {
  uint16_t context;
  std::string_view page;  // a file name inside the help folder
};

// The page shown for a context without a page of its own, or whose page is missing.
constexpr std::string_view kHelpContentsPage = "index.html";

constexpr std::array kHelpTopics{
    HelpTopic{HELP_CONTEXT_INDEX, "index.html"},
    HelpTopic{HELP_CONTEXT_ON_HELP, "using-help.html"},
    HelpTopic{IDM_HELP_INDEX, "index.html"},
    HelpTopic{IDM_HELP_KEYBOARD, "keyboard.html"},
    HelpTopic{IDM_HELP_COMMANDS, "commands.html"},
    HelpTopic{IDM_HELP_PROCEDURES, "procedures.html"},
    HelpTopic{HELP_FILE_OPEN, "file-open.html"},
    HelpTopic{HELP_FILE_SAVE_AS, "file-save-as.html"},
    HelpTopic{HELP_PRINT, "print.html"},
    HelpTopic{HELP_PAGE_SETUP, "page-setup.html"},
    HelpTopic{HELP_PRINTER_SETUP, "printer-setup.html"},
    HelpTopic{HELP_EVENT_EDITOR, "event-editor.html"},
    HelpTopic{HELP_RECURRING_EDITOR, "recurring-event-editor.html"},
    HelpTopic{HELP_GOTO_DATE, "go-to-date.html"},
    HelpTopic{HELP_PREFERENCES, "preferences.html"},
    HelpTopic{HELP_ABOUT, "about.html"},
};

// The page of a context; the contents page for a context the table does not name.
constexpr std::string_view HelpPageForContext(uint16_t context) {
  for (const HelpTopic& topic : kHelpTopics) {
    if (topic.context == context) return topic.page;
  }
  return kHelpContentsPage;
}

// A page name stays inside the help folder: lower-case letters, digits and hyphens, then
// ".html", so no name in the table can climb out of the folder or name another kind of file.
constexpr bool IsHelpPageName(std::string_view page) {
  constexpr std::string_view kExtension = ".html";
  if (page.size() <= kExtension.size() || !page.ends_with(kExtension)) return false;
  for (char c : page.substr(0, page.size() - kExtension.size())) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  return true;
}

constexpr bool AllHelpPagesAreNames() {
  for (const HelpTopic& topic : kHelpTopics) {
    if (!IsHelpPageName(topic.page)) return false;
  }
  return IsHelpPageName(kHelpContentsPage);
}
static_assert(AllHelpPagesAreNames(), "every help page is a plain .html name in the help folder");
