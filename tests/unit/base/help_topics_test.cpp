#include <gtest/gtest.h>

#include <string_view>

#include "base/help_topics.h"

namespace {

// Only a plain page name of the help folder passes; anything that could reach another
// folder or another kind of file does not.
TEST(HelpTopics, PageNamesStayInsideTheHelpFolder) {
  struct Case {
    std::string_view page;
    bool accepted;
  };
  constexpr Case cases[] = {
      {"index.html", true},        {"go-to-date.html", true},  {"page2.html", true},
      {"../index.html", false},    {"sub/index.html", false},  {"sub\\index.html", false},
      {"C:index.html", false},     {"index.htm", false},       {"index.html.exe", false},
      {".html", false},            {"", false},                {"Index.html", false},
      {"index .html", false},      {"index%2e.html", false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.accepted, IsHelpPageName(c.page)) << c.page;
}

TEST(HelpTopics, UnknownContextsGetTheContentsPage) {
  EXPECT_EQ("event-editor.html", HelpPageForContext(HELP_EVENT_EDITOR));
  EXPECT_EQ("using-help.html", HelpPageForContext(HELP_CONTEXT_ON_HELP));
  for (uint16_t context : {uint16_t{0}, uint16_t{3000}, uint16_t{0xFFFF}})
    EXPECT_EQ(kHelpContentsPage, HelpPageForContext(context)) << context;
}

}  // namespace
