// Page Setup shows the stored header, footer and margins (a margin that is not one
// number as its default), stores the six texts as typed on OK and nothing on Cancel.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>

#include "dialogs/goto_preferences_driver.h"
#include "print_fixture.h"
#include "printing/page_setup_dialog.h"
#include "resources/caldesk_ids.h"
#include "support/help_recorder.h"

namespace {

constexpr std::array<int, 6> kControls = {IDC_PAGE_HEADER, IDC_PAGE_FOOTER, IDC_PAGE_LEFT,
                                          IDC_PAGE_RIGHT,  IDC_PAGE_TOP,    IDC_PAGE_BOTTOM};
constexpr std::array<const char*, 6> kKeys = {"Header", "Footer", "Left", "Right", "Top", "Bottom"};

std::array<std::string, 6> Shown(HWND dialog) {
  std::array<std::string, 6> texts;
  for (size_t i = 0; i < kControls.size(); ++i) {
    char text[256] = {};
    GetDlgItemTextA(dialog, kControls[i], text, sizeof text);
    texts[i] = text;
  }
  return texts;
}

}  // namespace

TEST(PageSetupDialog, OpensWithTheStoredTextsAndMarginDefaults) {
  struct Case {
    const char* what;
    std::array<const char*, 6> stored;  // nullptr: absent
    std::array<std::string, 6> shown;
  };
  const Case cases[] = {
      {"fresh profile", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, {"", "", ".75", ".75", "1", "1"}},
      // The profile gives values without the blanks round them.
      {"stored values", {"Page &p", "Vexlo", "0.5", " 2 ", "-1", "1.25"}, {"Page &p", "Vexlo", "0.5", "2", "-1", "1.25"}},
      {"margins that are not one number", {"", "", "1.5abc", "x", "", "1 2"}, {"", "", ".75", ".75", "1", "1"}},
  };
  for (const Case& c : cases) {
    ProfileGuard profile;
    for (size_t i = 0; i < kKeys.size(); ++i)
      if (c.stored[i]) profile.Write("Page Setup", kKeys[i], c.stored[i]);
    std::array<std::string, 6> shown;
    bool headerFocused = false;
    DialogDriver driver("Page Setup", [&](HWND dialog) {
      shown = Shown(dialog);
      headerFocused = GetFocus() == GetDlgItem(dialog, IDC_PAGE_HEADER);
      Click(dialog, IDC_HELP_BUTTON);  // help leaves the dialog up
      EXPECT_EQ(L"page-setup.html", TakeHelpPageName());
      EXPECT_TRUE(IsWindow(dialog));
      Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(IDCANCEL, OpenPageSetupDialog()) << c.what;
    EXPECT_EQ(c.shown, shown) << c.what;
    EXPECT_TRUE(headerFocused) << c.what;
    // Cancel leaves the profile as it was.
    for (size_t i = 0; i < kKeys.size(); ++i)
      EXPECT_EQ(c.stored[i] ? c.shown[i] == "2" ? "2" : std::string(c.stored[i]) : std::string("\x01"),
                profile.Read("Page Setup", kKeys[i]))
          << c.what << " " << kKeys[i];
  }
}

TEST(PageSetupDialog, OkStoresTheSixTextsAsTyped) {
  ProfileGuard profile;
  const std::array<const char*, 6> typed = {"Family &f", "", "abc", "-0.5", "3", "0"};
  DialogDriver driver("Page Setup", [&](HWND dialog) {
    for (size_t i = 0; i < kControls.size(); ++i) SetDlgItemTextA(dialog, kControls[i], typed[i]);
    Click(dialog, IDOK);
  });
  EXPECT_EQ(IDOK, OpenPageSetupDialog());
  for (size_t i = 0; i < kKeys.size(); ++i) EXPECT_EQ(typed[i], profile.Read("Page Setup", kKeys[i])) << kKeys[i];
  // The next opening shows the stored margin that is not a number as its default.
  std::array<std::string, 6> shown;
  DialogDriver again("Page Setup", [&](HWND dialog) {
    shown = Shown(dialog);
    Click(dialog, IDCANCEL);
  });
  OpenPageSetupDialog();
  EXPECT_EQ((std::array<std::string, 6>{"Family &f", "", ".75", "-0.5", "3", "0"}), shown);
}

TEST(PageSetupDialog, TextsAreHeldTo127Characters) {
  ProfileGuard profile;
  const std::string longHeader(200, 'h');
  DialogDriver driver("Page Setup", [&](HWND dialog) {
    SetDlgItemTextA(dialog, IDC_PAGE_HEADER, longHeader.c_str());
    Click(dialog, IDOK);
  });
  OpenPageSetupDialog();
  EXPECT_EQ(std::string(127, 'h'), profile.Read("Page Setup", "Header"));
}
