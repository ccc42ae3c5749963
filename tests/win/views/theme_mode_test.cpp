#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "book/book_fixture.h"
#include "calendar/day_number.h"
#include "base/shell_state.h"
#include "themes/pack_contract.h"
#include "themes/pack_table.h"
#include "views/theme_layout.h"
#include "views/theme_mode.h"
#include "views/view_picture.h"
#include "shell/program_parts.h"

namespace {

// A view's child window id is the base plus its mode number, which is how BuildIn finds the view.
constexpr int kThemeViewId = VIEW_ID_BASE + MODE_THEME;
constexpr COLORREF kFace = RGB(255, 255, 192);
constexpr COLORREF kPages = RGB(0, 128, 128);
// Fills a picture before the view draws. It differs from kFace and kPages, so a pixel that still
// holds it was left alone by the view.
constexpr COLORREF kUntouched = RGB(255, 0, 255);

// What a stand-in pack was told: "date d m y" or "active a".
std::vector<std::string> packCalls;
// What FakeSetActive writes to the host's flag: 1 claims the whole page for the pack, 0 leaves it
// to the host.
int16_t packPaintsPageAnswer = 0;

// Day and month arrive counted from zero, so 9 January 1992 is logged as "date 8 0 1992".
int16_t WINAPI FakeSetDate(int16_t day, int16_t month, int16_t year) {
  packCalls.push_back("date " + std::to_string(day) + " " + std::to_string(month) + " " + std::to_string(year));
  return 1;
}

// The answer about the page travels through the pointer; the return value is 1 whether or not the
// pack wants the page.
int16_t WINAPI FakeSetActive(int16_t active, int16_t* packPaintsPage) {
  packCalls.push_back("active " + std::to_string(active));
  *packPaintsPage = packPaintsPageAnswer;
  return 1;
}

// The pack's picture window: answers the focus query with its window text's first digit.
LRESULT CALLBACK FakePictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Reading the text sends WM_GETTEXT back to this procedure, where it falls through to
  // DefWindowProcA. Keeping the answer in the window text lets one class serve both willing and
  // declining pictures.
  if (message == TPM_QUERYFOCUS) {
    char text[4] = {};
    GetWindowTextA(window, text, sizeof text);
    return text[0] == '1';
  }
  return DefWindowProcA(window, message, wParam, lParam);
}
constexpr char kPictureClass[] = "VexloTestPackPicture";

// The texts a drawing wrote, in order, read back from an enhanced metafile.
std::vector<std::string> DrawnTexts(HWND view) {
  HDC screen = GetDC(nullptr);
  // Without a file name the metafile stays in memory. The screen DC is just the reference device,
  // so it can be released before the drawing starts.
  HDC recorder = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
  ReleaseDC(nullptr, screen);
  SendMessageA(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(recorder), PRF_CLIENT);
  // Closing ends the recording and destroys the recorder DC. The handle it returns is owned here
  // and must be deleted after the enumeration.
  HENHMETAFILE file = CloseEnhMetaFile(recorder);
  std::vector<std::string> texts;
  EnumEnhMetaFile(
      nullptr, file,
      [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM data) -> int {
        // GDI takes a plain function pointer, so the lambda captures nothing and the result vector
        // comes in through the data argument.
        auto* out = reinterpret_cast<std::vector<std::string>*>(data);
        if (record->iType == EMR_EXTTEXTOUTW) {
          const auto* t = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
          // offString counts bytes from the start of the record, hence the cast to bytes before
          // the addition. The length comes from nChars, not from a terminating zero.
          const auto* chars = reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(record) + t->emrtext.offString);
          std::string text;
          // Keeps the low byte of each UTF-16 unit, which is exact for the ASCII texts expected
          // here.
          for (DWORD i = 0; i < t->emrtext.nChars; ++i) text += static_cast<char>(chars[i]);
          out->push_back(text);
        } else if (record->iType == EMR_EXTTEXTOUTA) {
          const auto* t = reinterpret_cast<const EMREXTTEXTOUTA*>(record);
          out->emplace_back(reinterpret_cast<const char*>(record) + t->emrtext.offString, t->emrtext.nChars);
        }
        // Returning zero would end the enumeration at this record and lose the later texts.
        return 1;
      },
      &texts, nullptr);
  DeleteEnhMetaFile(file);
  return texts;
}

// The real Theme view in a book whose other views only record what they are asked.
class ThemeMode : public BookWindowTest {
 public:
  void SetUp() override {
    BookWindowTest::SetUp();
    // Both globals are copied before a test changes them and put back in TearDown, so a pack or
    // colour does not leak into the next test.
    savedPacks = themePacks;
    savedShell = ::shell;
    shell.themeFaceColor = kFace;
    shell.themePagesColor = kPages;
    packCalls.clear();
    packPaintsPageAnswer = 0;
  }
  void TearDown() override {
    // The base class cleans up while the pack table is still the one the test used.
    // UnregisterClassA comes last because it fails as long as a window of the class exists; in a
    // test that made no picture it fails without effect.
    BookWindowTest::TearDown();
    themePacks = savedPacks;
    ::shell = savedShell;
    UnregisterClassA(kPictureClass, GetModuleHandleA(nullptr));
  }
  void UseFakePack() {
    // An entry without a library counts as empty, so the test program's own module handle stands
    // in for one.
    themePacks.entries[0] = {GetModuleHandleA(nullptr), 0, nullptr, nullptr, FakeSetDate, FakeSetActive};
    themePacks.packCount = 1;
    themePacks.currentPack = 0;
  }
  // Day and mode are set before Build, so the book opens on them without a SelectMode call. A
  // failing ASSERT_NE leaves this helper, not the test that called it.
  void BuildIn(int mode, int32_t day) {
    UseRecordingViews();
    RegisterThemeModeView();
    shell.currentDay = day;
    shell.currentMode = mode;
    Build();
    view = GetDlgItem(mainWindow, kThemeViewId);
    ASSERT_NE(nullptr, view);
  }
  // On top, so that the screen pixels read back are the view's own.
  void ShowBook() {
    ShowWindow(mainWindow, SW_SHOW);
    SetWindowPos(mainWindow, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Paints at once instead of waiting for the message loop, so that pixels can be read right
    // after this call.
    UpdateWindow(mainWindow);
  }
  // A picture window where the pack puts its own, answering the focus query with answer.
  HWND MakePicture(bool answer) {
    WNDCLASSA pictureClass{};
    pictureClass.lpfnWndProc = FakePictureProc;
    pictureClass.hInstance = GetModuleHandleA(nullptr);
    pictureClass.lpszClassName = kPictureClass;
    // A second call in one test fails because the class is already there, which does not matter:
    // CreateWindowA uses the existing one.
    RegisterClassA(&pictureClass);
    RECT r{};
    GetThemePictureRect(&r);
    // The rectangle includes the one-pixel frame, so the child is inset by one on each side. With
    // pW at 100 the rectangle is 101 wide and the child 99, leaving column pX and column pX + 100
    // to the frame.
    return CreateWindowA(kPictureClass, answer ? "1" : "0", WS_CHILD | WS_VISIBLE, r.left + 1, r.top + 1,
                         r.right - r.left - 2, r.bottom - r.top - 2, view,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(TP_PICTURE_CHILD_ID)), GetModuleHandleA(nullptr),
                         nullptr);
  }
  HWND view = nullptr;
  ThemePackTable savedPacks;
  ShellState savedShell;  // the shell state before the test
};

TEST_F(ThemeMode, CreatedHiddenOverTheBookArea) {
  // Opening in Day mode keeps the Theme view hidden, so the exact style comparison below has no
  // WS_VISIBLE.
  BuildIn(MODE_DAY, Day(9, 1, 1992));
  char name[32] = {};
  GetClassNameA(view, name, sizeof name);
  EXPECT_STREQ("gdaymode", name);
  EXPECT_EQ(CS_DBLCLKS, GetClassLongA(view, GCL_STYLE));
  EXPECT_EQ(static_cast<LONG>(WS_CHILD | WS_CLIPCHILDREN), GetWindowLongA(view, GWL_STYLE));
  const BookGeometry& g = bookGeometry;
  RECT r;
  GetWindowRect(view, &r);
  MapWindowPoints(nullptr, mainWindow, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_TRUE(EqualRect(&r, std::data({RECT{g.bookMarginX, g.bookMarginY, g.bookMarginX + g.bookWidth,
                                            g.bookMarginY + g.bookHeight}})));
  const ThemeLayout& l = ThemeViewLayout();
  RECT picture{};
  ASSERT_EQ(1, GetThemePictureRect(&picture));
  EXPECT_EQ(l.pX, picture.left);
  EXPECT_EQ(l.pY, picture.top);
  // Right and bottom are exclusive: the frame's last column is pX + pW and its last row pY + pH.
  EXPECT_EQ(l.pX + l.pW + 1, picture.right);
  EXPECT_EQ(l.pY + l.pH + 1, picture.bottom);

  // Destroying the book inside the test makes the cleanup visible: the window class is gone and
  // the picture rectangle is refused with 0. Clearing built records for the fixture that no book
  // is left.
  DestroyBook();
  built = false;
  WNDCLASSA info;
  EXPECT_FALSE(GetClassInfoA(GetModuleHandleA(nullptr), "gdaymode", &info));
  EXPECT_EQ(0, GetThemePictureRect(&picture));
}

TEST_F(ThemeMode, WithoutAPackTheViewPaintsItsOwnPage) {
  BuildIn(MODE_DAY, Day(9, 1, 1992));
  SelectMode(mainWindow, shell.currentDay, MODE_THEME, SMK_SWITCH);
  EXPECT_TRUE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);
  EXPECT_EQ(0, ThemePackPaintsAll());
  EXPECT_EQ(0, SendMessageA(view, TPM_QUERYFOCUS, 0, 0)) << "Tab passes over Theme mode";
  EXPECT_EQ(0, PackSetDate(8, 0, 1992));
  // Starts at 7 so that the 0 found afterwards proves PackSetActive wrote the flag, even with no
  // pack to ask.
  int16_t flag = 7;
  EXPECT_EQ(0, PackSetActive(1, &flag));
  EXPECT_EQ(0, flag) << "no pack: the page is the host's";
  EXPECT_EQ(0, PackSetActive(1, nullptr));

  const std::vector<std::string> expected = {"THURSDAY", "9", "January  1992"};
  EXPECT_EQ(expected, DrawnTexts(view));

  SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_SWITCH);
  EXPECT_FALSE(GetWindowLongA(view, GWL_STYLE) & WS_VISIBLE);
}

int16_t WINAPI SilentSetActive(int16_t, int16_t*) { return 1; }

TEST_F(ThemeMode, ForwardingFindsNoPackOutsideTheFilledEntries) {
  struct Case {
    const char* what;
    int currentPack;
    bool filled;
  };
  const Case cases[] = {
      {"an entry without a library", 0, false}, {"beyond the table", kMaxThemePacks, false},
      {"below the table", -1, false},           {"a filled entry", 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    themePacks = ThemePackTable{};
    if (c.filled) UseFakePack();
    // Must follow UseFakePack, which sets currentPack to 0 itself.
    themePacks.currentPack = c.currentPack;
    packCalls.clear();
    packPaintsPageAnswer = 1;
    int16_t flag = 5;
    EXPECT_EQ(c.filled ? 1 : 0, PackSetDate(3, 4, 1995));
    EXPECT_EQ(c.filled ? 1 : 0, PackSetActive(1, &flag));
    EXPECT_EQ(c.filled ? 1 : 0, flag);
    EXPECT_EQ(c.filled ? 2u : 0u, packCalls.size());
  }
  // A pack that forgets to write the flag leaves the page to the host.
  themePacks.entries[0].tpSetActive = SilentSetActive;
  themePacks.currentPack = 0;
  int16_t flag = 5;
  EXPECT_EQ(1, PackSetActive(1, &flag));
  EXPECT_EQ(0, flag);
}

TEST_F(ThemeMode, PaintsTheFaceSheetsAndRulesAroundThePicture) {
  BuildIn(MODE_THEME, Day(9, 1, 1992));
  const ThemeLayout& l = ThemeViewLayout();
  ViewPicture picture(view, kUntouched);
  ASSERT_TRUE(picture.valid());
  const COLORREF frame = ScreenColor(COLOR_WINDOWFRAME);
  const ThemeSheet first = ThemeSheetAt(l, 0), last = ThemeSheetAt(l, 3);
  struct Pixel {
    const char* what;
    int x, y;
    COLORREF expected;
  };
  // Two entries expect the fill colour: the inside of the picture, which the view leaves to the
  // pack's window, and the top right corner, which the staggered sheets do not reach.
  const Pixel pixels[] = {
      {"the picture frame", l.pX, l.pY + 10, frame},
      {"inside the picture", l.pX + 10, l.pY + 10, kUntouched},
      {"the face's outline", 0, l.faceH / 2, frame},
      {"the face", l.pX + l.pW + 5, l.faceH - 3, kFace},
      {"the face under the picture", l.pX + 10, l.pY + l.pH + 3, kFace},
      {"the upper rule", l.ruleLeft + 2, l.pY, frame},
      {"the first sheet's right edge", first.right.left + 2, l.faceH / 2, kPages},
      {"the last sheet's bottom edge", last.bottom.left + 20, last.bottom.top + 2, kPages},
      {"the last sheet's outline", last.right.right - 1, last.right.top + 20, frame},
      {"where the edges meet", first.lineLeft, first.lineY, kPages},
      {"the corner beyond the sheets", l.bookWidth - 1, 1, kUntouched},
  };
  for (const Pixel& p : pixels) EXPECT_EQ(p.expected, picture.at(p.x, p.y)) << p.what;
  // The first and last rows are left out of the count; the last one holds the lower rule, which
  // would otherwise pass for text.
  EXPECT_GT(picture.CountOther(l.textAreaLeft, l.textAreaTop + 1, l.textAreaRight, ThemeTextAreaBottom() - 1, kFace),
            0)
      << "the date texts";
  EXPECT_EQ(frame, picture.at(l.ruleLeft + 2, ThemeTextAreaBottom() - 1)) << "the lower rule";
}

TEST_F(ThemeMode, TellsThePackTheDateAndLeavesThePageWhenItAsks) {
  UseFakePack();
  BuildIn(MODE_DAY, Day(9, 1, 1992));
  SelectMode(mainWindow, shell.currentDay, MODE_THEME, SMK_SWITCH);
  shell.currentDay = Day(10, 1, 1992);
  SelectMode(mainWindow, shell.currentDay, MODE_THEME, SMK_NEWDAY);
  SelectMode(mainWindow, shell.currentDay, MODE_THEME, SMK_COLORS);
  SelectMode(mainWindow, shell.currentDay, MODE_THEME, SMK_OPTIONS);
  SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_SWITCH);
  // The switch and the new day each give a date followed by "active 1". Colours and options add
  // nothing, and leaving the mode sends "active 0" without a date.
  const std::vector<std::string> expected = {"date 8 0 1992", "active 1", "date 9 0 1992", "active 1", "active 0"};
  EXPECT_EQ(expected, packCalls);
  EXPECT_EQ(0, ThemePackPaintsAll());

  packPaintsPageAnswer = 1;
  SelectMode(mainWindow, shell.currentDay, MODE_THEME, SMK_SWITCH);
  EXPECT_EQ(1, ThemePackPaintsAll());
  ViewPicture picture(view, kUntouched);
  const ThemeLayout& l = ThemeViewLayout();
  // The height covers the face and the four sheets below it, each a further stepY down.
  EXPECT_EQ(0, picture.CountOther(0, 0, l.bookWidth, l.faceH + 4 * l.stepY + 1, kUntouched))
      << "a pack that paints the whole page gets it to itself";
  EXPECT_TRUE(DrawnTexts(view).empty());

  // Hiding asks the pack again, which rewrites the flag.
  packPaintsPageAnswer = 0;
  SelectMode(mainWindow, shell.currentDay, MODE_DAY, SMK_SWITCH);
  EXPECT_EQ(0, ThemePackPaintsAll());
}

TEST_F(ThemeMode, NextDayRedrawsOnlyTheTexts) {
  UseFakePack();
  BuildIn(MODE_THEME, Day(9, 1, 1992));
  ShowBook();
  const ThemeLayout& l = ThemeViewLayout();
  const int bottomBefore = ThemeTextAreaBottom();
  // Opening in Theme mode has already called the pack; the list is emptied so that it holds the
  // step's calls alone.
  packCalls.clear();

  int32_t day = shell.currentDay;
  StepDate(mainWindow, MODE_THEME, &day, STEP_NEXT);
  shell.currentDay = day;
  EXPECT_EQ(Day(10, 1, 1992), day);
  RECT update{};
  // An empty update region means no paint is pending, so the new texts must have been drawn during
  // StepDate.
  EXPECT_FALSE(GetUpdateRect(view, &update, FALSE)) << "the face and sheets are not repainted";
  const std::vector<std::string> expected = {"date 9 0 1992", "active 1"};
  EXPECT_EQ(expected, packCalls);
  EXPECT_EQ(bottomBefore, ThemeTextAreaBottom());

  // What the immediate redraw left on the screen is what a full paint of the 10th draws.
  const std::vector<std::string> texts = {"FRIDAY", "10", "January  1992"};
  EXPECT_EQ(texts, DrawnTexts(view));
  ViewPicture painted(view);
  HDC screen = GetDC(view);
  int differences = 0, ink = 0;
  for (int y = l.textAreaTop; y < ThemeTextAreaBottom(); ++y) {
    for (int x = l.textAreaLeft; x < l.textAreaRight; ++x) {
      differences += GetPixel(screen, x, y) != painted.at(x, y);
      ink += painted.at(x, y) != kFace;
    }
  }
  ReleaseDC(view, screen);
  EXPECT_EQ(0, differences);
  // Guards the comparison above, which would also find no differences if both pictures were blank.
  EXPECT_GT(ink, 0);
}

TEST_F(ThemeMode, APackPaintingThePageGetsNoTextsOnTheNextDay) {
  UseFakePack();
  packPaintsPageAnswer = 1;
  BuildIn(MODE_THEME, Day(9, 1, 1992));
  ShowBook();
  ASSERT_EQ(1, ThemePackPaintsAll());
  const ThemeLayout& l = ThemeViewLayout();
  const COLORREF workspace = ScreenColor(COLOR_APPWORKSPACE);
  int32_t day = shell.currentDay;
  StepDate(mainWindow, MODE_THEME, &day, STEP_NEXT);
  shell.currentDay = day;
  HDC screen = GetDC(view);
  int drawn = 0;
  for (int y = l.textRect.top; y < l.textRect.top + 60; ++y) {
    // With the page left to the pack, the area should still show the workspace colour; a date text
    // drawn by the host would change pixels in these 60 rows.
    for (int x = l.textAreaLeft; x < l.textAreaRight; ++x) drawn += GetPixel(screen, x, y) != workspace;
  }
  ReleaseDC(view, screen);
  EXPECT_EQ(0, drawn);
  EXPECT_EQ(1, ThemePackPaintsAll());
}

TEST_F(ThemeMode, FocusGoesToAWillingPictureElseToTheThemeTab) {
  BuildIn(MODE_THEME, Day(9, 1, 1992));
  ShowBook();
  SetForegroundWindow(mainWindow);
  SetActiveWindow(mainWindow);
  HWND tab = GetDlgItem(mainWindow, 0);
  ASSERT_NE(nullptr, tab);

  SetFocus(view);
  EXPECT_EQ(tab, GetFocus()) << "no picture window";

  HWND declining = MakePicture(false);
  ASSERT_NE(nullptr, declining);
  SetFocus(mainWindow);
  SetFocus(view);
  EXPECT_EQ(tab, GetFocus()) << "a picture that declines";
  // The next picture gets the same child id, so this one must go first or it would be unclear
  // which of the two is asked.
  DestroyWindow(declining);

  HWND willing = MakePicture(true);
  ASSERT_NE(nullptr, willing);
  SetFocus(mainWindow);
  SetFocus(view);
  EXPECT_EQ(willing, GetFocus());
  DestroyWindow(willing);
}

}  // namespace
