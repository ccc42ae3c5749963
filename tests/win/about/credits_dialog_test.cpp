// The credits dialog with the current pack: its texts, and the pack's credits animation
// starting inside it two seconds after it opens, placed above the OK button; a click on
// its frame stops the animation and leaves the dialog open.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "../../unit/animation/animation_fixture.h"
#include "about/credits_dialog.h"
#include "animation/animation_loader.h"
#include "animation/animation_player.h"
#include "animation/startup_animation_fixture.h"
#include "resources/caldesk_ids.h"
#include "themes/pack_contract.h"
#include "winbase/shell_windows.h"

namespace af = animation_fixture;

namespace {

// Builds an animation of 60 by 24 pixels with one picture and one step. The flags decide whether
// the credits dialog may play it: the tests pass ANF_INDIALOG for yes and ANF_INBOX for no. The
// position test repeats the 60 and the 24 in its expectations, so a change of size has to be made
// there too.
std::vector<uint8_t> CreditsAnimation(uint16_t flags) {
  af::Sprite sprite;
  sprite.header.tag = kPackTag;
  sprite.header.flags = flags;
  sprite.header.width = 60;
  sprite.header.height = 24;
  sprite.pictures[0].picture = af::Pic(4, 4);
  sprite.steps[0].duration = 400;
  sprite.steps[0].period = 50;
  return af::Build(sprite);
}

// The text is cut to 511 characters; a control that isn't there gives an empty string.
std::string TextOf(HWND dialog, int id) {
  char text[512] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// Looks at the open credits dialog every 50 ms from a thread timer, which the dialog's
// own loop dispatches; look returns true when it is done with the dialog.
class CreditsWatcher {
 public:
  // Has to exist before the dialog opens: OpenCreditsDialog returns only after the dialog has
  // closed, and it is Tick that closes it.
  explicit CreditsWatcher(std::function<bool(HWND, DWORD)> look) : look_(std::move(look)) {
    active_ = this;
    timer_ = SetTimer(nullptr, 0, 50, Tick);
  }
  // A tick already queued can still arrive after KillTimer; it then finds active_ null and
  // returns.
  ~CreditsWatcher() {
    KillTimer(nullptr, timer_);
    active_ = nullptr;
  }
  CreditsWatcher(const CreditsWatcher&) = delete;
  CreditsWatcher& operator=(const CreditsWatcher&) = delete;

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    CreditsWatcher* self = active_;
    // Class #32770 is the system's dialog class. The caption has to match the dialog's exactly, or
    // look is never called and nothing here closes the dialog.
    HWND dialog = FindWindowA("#32770", "The Vexlo Gang");
    if (!self || !dialog || !IsWindowVisible(dialog) || self->done_) return;
    // Time counts from the first tick that sees the dialog visible, so elapsed can run about one
    // timer period behind the real opening. Zero means not seen yet.
    if (!self->opened_) self->opened_ = GetTickCount();
    // look runs before the time limit is tested, so its records are up to date even when the 8
    // seconds end the wait.
    if (self->look_(dialog, GetTickCount() - self->opened_) || GetTickCount() - self->opened_ > 8000) {
      // Set before the command is posted, so that ticks arriving while the dialog is closing
      // neither call look again nor post a second IDOK. Posting lets this callback return before
      // the dialog handles the command.
      self->done_ = true;
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    }
  }
  // A timer callback gets no pointer of the caller's, so the watcher is reached through this; it
  // allows one watcher at a time.
  static inline CreditsWatcher* active_ = nullptr;
  std::function<bool(HWND, DWORD)> look_;
  UINT_PTR timer_ = 0;
  DWORD opened_ = 0;
  bool done_ = false;
};

using CreditsDialogTest = StartupAnimationTest;

// The watcher works in two phases: ticks return false until the animation plays, the tick that
// first sees it takes the measurements and clicks, and the tick after that judges the click and
// ends the dialog.
TEST_F(CreditsDialogTest, TheAnimationStartsAfterTwoSecondsAboveTheOkButton) {
  WriteProfile({{"AnimVGACR", WriteAnimation("credits.ani", CreditsAnimation(ANF_INDIALOG))}}, 0, 0);
  ASSERT_TRUE(Start());
  DWORD startedAfter = 0;
  bool stoppedByClick = false;
  std::string packLine, thanks;
  RECT client{}, ok{};
  int x = -1, y = -1;
  CreditsWatcher watcher([&](HWND dialog, DWORD elapsed) {
    packLine = TextOf(dialog, IDC_CREDITS_PACK);
    thanks = TextOf(dialog, IDC_CREDITS_THANKS);
    // Zero doubles as "not seen playing yet" and selects the phase.
    if (!startedAfter) {
      if (!AnimationPlaying(ANIMATION_PLAY_ANY)) return false;
      startedAfter = elapsed;
      GetClientRect(dialog, &client);
      GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
      // GetWindowRect answers in screen coordinates; mapping both corners brings the button into
      // the dialog's client coordinates, in which x and y are compared below.
      MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&ok), 2);
      // Read while the animation still plays, before the click stops it.
      x = LoadedAnimationHeader()->x;
      y = LoadedAnimationHeader()->y;
      // A click reported as landing on the border. Returning false leaves the verdict to the next
      // tick.
      SendMessageA(dialog, WM_NCLBUTTONDOWN, HTBORDER, 0);
      return false;
    }
    // Had the click closed the dialog, Tick would not find it and this would stay false.
    stoppedByClick = !AnimationPlaying(ANIMATION_PLAY_ANY) && IsWindowVisible(dialog);
    return true;
  });
  CreditsRequest request;
  EXPECT_EQ(IDOK, OpenCreditsDialog(shellWindows.mainWindow, request));
  EXPECT_EQ(1, request.animationStarted);
  // The bounds are loose around two seconds because both the opening and the start are noticed
  // only on a tick.
  EXPECT_GE(startedAfter, 1800u);
  EXPECT_LE(startedAfter, 4000u);
  // Centred across the client area: a width of 300 gives (300 - 60) / 2 = 120.
  EXPECT_EQ((client.right - 60) / 2, x);
  // The picture's lower edge touches the button's top: a button at 200 puts y at 176.
  EXPECT_EQ(ok.top - 24, y);
  EXPECT_TRUE(stoppedByClick);
  EXPECT_EQ("Pictures by sample_alpha", packLine);
  EXPECT_EQ("Thanks to everyone who tried it, broke it and told us. ", thanks);
  EXPECT_EQ(0, AnimationPlaying(ANIMATION_PLAY_ANY));
}

// An animation not meant for a dialog, or none at all: the texts only.
TEST_F(CreditsDialogTest, WithoutADialogAnimationOnlyTheTextsShow) {
  const struct {
    const char* what;
    bool withKey;
  } kCases[] = {{"not for a dialog", true}, {"no credits key", false}};
  for (const auto& c : kCases) {
    std::map<std::string, std::string> keys;
    // The same animation as in the test above except for the flag, so the flag alone keeps it from
    // playing.
    if (c.withKey) keys["AnimVGACR"] = WriteAnimation("credits.ani", CreditsAnimation(ANF_INBOX));
    WriteProfile(keys, 0, 0);
    ASSERT_TRUE(Start()) << c.what;
    bool everPlayed = false;
    std::string packLine, thanks;
    CreditsWatcher watcher([&](HWND dialog, DWORD elapsed) {
      packLine = TextOf(dialog, IDC_CREDITS_PACK);
      thanks = TextOf(dialog, IDC_CREDITS_THANKS);
      // Stays true once set, so an animation that started and stopped again between openings and
      // closing still counts.
      everPlayed = everPlayed || AnimationPlaying(ANIMATION_PLAY_ANY);
      // Waits past the two seconds after which an animation would have started; ending sooner
      // would prove nothing.
      return elapsed > 2600;
    });
    CreditsRequest request;
    EXPECT_EQ(IDOK, OpenCreditsDialog(shellWindows.mainWindow, request)) << c.what;
    EXPECT_EQ(0, request.animationStarted) << c.what;
    EXPECT_FALSE(everPlayed) << c.what;
    EXPECT_EQ(nullptr, LoadedAnimationHeader()) << c.what;
    EXPECT_EQ("Pictures by sample_alpha", packLine) << c.what;
    EXPECT_EQ("Thanks to everyone who tried it, broke it and told us. ", thanks) << c.what;
    // Ends this run so that the next case can start with its own profile.
    Stop();
  }
}

TEST_F(CreditsDialogTest, HelpAboutIsOfferedInTheMenu) {
  WriteProfileWithoutPack();
  ASSERT_TRUE(Start());
  HMENU menu = GetMenu(shellWindows.mainWindow);
  // Windows sends this message when a menu is about to open. Sending it by hand lets the program
  // set its items before their state is read.
  SendMessageA(shellWindows.mainWindow, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
  // GetMenuState returns -1, all bits set, for a missing item, so the test fails for an absent
  // command as well as for a grayed one.
  EXPECT_EQ(0u, GetMenuState(menu, IDM_HELP_ABOUT, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

// Whether a text, wrapped at word breaks as a static control wraps it, fits the field.
bool FitsField(HWND dialog, int id, const std::string& text) {
  HWND field = GetDlgItem(dialog, id);
  RECT client{};
  GetClientRect(field, &client);
  HDC dc = GetDC(field);
  // Measured in the field's own font; a fresh DC would measure in its default one.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(field, WM_GETFONT, 0, 0)));
  // DT_CALCRECT takes the given width for wrapping and extends the bottom. A single word wider
  // than the field extends the right edge instead, which is why both are compared: a 120-pixel
  // word in a 100-pixel field gives right = 120.
  RECT needed{0, 0, client.right, 0};
  DrawTextA(dc, text.c_str(), -1, &needed, DT_CALCRECT | DT_CENTER | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(field, dc);
  return needed.right <= client.right && needed.bottom <= client.bottom;
}

// The program's names and thanks, and each shipped pack's line of thanks, fit the fields
// the credits dialog gives them: a longer text is cut off at the field's edge.
TEST(CreditsTexts, EveryTextFitsItsField) {
  // The procedure handles nothing, so the fields keep the sizes the template gives them.
  HWND dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CREDITS), nullptr,
                                   [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
  ASSERT_NE(nullptr, dialog);
  const struct {
    int field, string;
  } own[] = {{IDC_CREDITS_TOP, IDS_CREDITS_TOP},
             {IDC_CREDITS_LEFT, IDS_CREDITS_LEFT},
             {IDC_CREDITS_RIGHT, IDS_CREDITS_RIGHT},
             {IDC_CREDITS_THANKS, IDS_CREDITS_THANKS}};
  for (const auto& o : own) {
    char text[512] = {};
    ASSERT_GT(LoadStringA(GetModuleHandleA(nullptr), o.string, text, sizeof text), 0) << o.string;
    EXPECT_TRUE(FitsField(dialog, o.field, text)) << text;
  }
  char folder[MAX_PATH] = {};
  // Cutting after the last backslash keeps the separator: C:\out\tests.exe becomes C:\out\, and
  // the pack's name can follow directly.
  GetModuleFileNameA(nullptr, folder, sizeof folder);
  *(strrchr(folder, '\\') + 1) = '\0';
  for (const char* pack : {"mirthly2.dll", "valmanac.dll"}) {
    const std::string path = std::string(folder) + pack;
    // Loaded as data, the pack gives up its strings without any of its code running.
    HMODULE module = LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, module) << path;
    char line[256] = {};
    EXPECT_GT(LoadStringA(module, TPS_CREDITS_LINE, line, sizeof line), 0) << pack;
    // The line has been copied into the local buffer, so it outlives the module.
    FreeLibrary(module);
    EXPECT_TRUE(FitsField(dialog, IDC_CREDITS_PACK, line)) << pack << ": " << line;
  }
  DestroyWindow(dialog);
}

}  // namespace
