/*
 * Checks how document names are built and shown: the default extension is added in place, an
 * untitled document gets a placeholder, and the caption is passed to an installed callback. The
 * requested name and the callbacks outlive a single test, so the tests that set them clear them
 * again at the end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/document.h"

namespace {

struct ExtensionCase {
  const char* name;
  const char* expected;
};

TEST(DocumentNames, DefaultExtensionIsAddedWhenTheLastComponentHasNoDot) {
  const ExtensionCase cases[] = {
      {"diary", "diary.ce"},
      {"c:\\notes.d\\diary", "c:\\notes.d\\diary.ce"},
      {"/home/u/notes.d/diary", "/home/u/notes.d/diary.ce"},
      {"diary.txt", "diary.txt"},
      {"c:\\a\\diary.", "c:\\a\\diary."},
      {"", ".ce"},
  };
  for (const auto& c : cases) {
    char buffer[64];
    std::strcpy(buffer, c.name);
    EXPECT_EQ(AppendDefaultExtension(buffer, sizeof buffer), 1) << c.name;
    EXPECT_STREQ(buffer, c.expected) << c.name;
  }
  // The name with its extension, "diary.ce", takes 8 characters and a terminator, 9 bytes for a
  // buffer of 8. The refusal must leave the text uncut.
  char tight[8] = "diary";
  EXPECT_EQ(AppendDefaultExtension(tight, sizeof tight), 0) << "no room for the extension";
  EXPECT_STREQ(tight, "diary");
}

TEST(DocumentNames, UntitledNameIsNotRequested) {
  char name[64];
  EXPECT_STREQ(GetDocumentName(name, sizeof name), "(Untitled)");
  char tiny[4];
  EXPECT_STREQ(GetDocumentName(tiny, sizeof tiny), "(Un") << "cut to the buffer";

  SetRequestedFileName("/tmp/x.ce");
  EXPECT_STREQ(RequestedFileName(), "/tmp/x.ce");
  // The placeholder counts as no name at all, so it cannot come back as a file to open.
  SetRequestedFileName("(Untitled)");
  EXPECT_STREQ(RequestedFileName(), "");
  SetRequestedFileName(nullptr);
  EXPECT_STREQ(RequestedFileName(), "");
}

std::string lastCaption;

TEST(DocumentNames, CaptionShowsTheFileNamePart) {
  DocumentCallbacks callbacks;
  callbacks.setCaption = [](const char* text) { lastCaption = text; };
  InstallDocumentCallbacks(callbacks);
  UpdateCaption();
  EXPECT_EQ(lastCaption, "Vexlo Datebook - (Untitled)");
  InstallDocumentCallbacks(DocumentCallbacks{});
}

}  // namespace
