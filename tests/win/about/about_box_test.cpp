// The About box laid out at run time: the texts one line apart below the picture, the
// three buttons spread with equal gaps, the box fitted around them, and the picture
// that suits the display.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "about/about_box.h"
#include "dialogs/goto_preferences_driver.h"
#include "resources/caldesk_ids.h"
#include "support/help_recorder.h"
#include "support/program_services.h"

namespace {

constexpr const char* kCaption = "About Vexlo Datebook";

struct Placed {
  RECT rect{};  // in the dialog's client coordinates
  std::string text;
};

// GetWindowRect answers in screen coordinates; mapping from null with a count of 2 converts both
// corners of the rectangle. Text beyond 255 characters is cut off.
Placed ControlPlace(HWND dialog, int id) {
  Placed placed;
  HWND control = GetDlgItem(dialog, id);
  GetWindowRect(control, &placed.rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&placed.rect), 2);
  char text[256] = {};
  GetWindowTextA(control, text, sizeof text);
  placed.text = text;
  return placed;
}

// A fresh DC carries the system font, so the control's own font, asked for with WM_GETFONT, has to
// be selected before measuring. The old font goes back in before the DC is released.
int FontHeight(HWND control) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0)));
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return metrics.tmHeight;
}

// What the test saw of the open box.
struct AboutView {
  int clientWidth = 0;
  // The whole window with caption and frame, unlike clientWidth.
  int windowHeight = 0;
  int lineHeight = 0;
  Placed lines[6];
  Placed buttons[3];
  BITMAP picture{};
  bool hasPicture = false;
  RECT pictureRect{};
};

constexpr int kLineIds[] = {IDC_ABOUT_PRODUCT,      IDC_ABOUT_VERSION,    IDC_ABOUT_LEGAL_FIRST,
                            IDC_ABOUT_LEGAL_SECOND, IDC_ABOUT_LINE_FIRST, IDC_ABOUT_LINE_SECOND};
// Paired by index with kLineIds. Number 4 is left out, so the last two texts stand one blank line
// below the legal lines.
constexpr int kLineNumbers[] = {0, 1, 2, 3, 5, 6};
constexpr int kButtonIds[] = {IDOK, IDC_ABOUT_CREDITS, IDC_HELP_BUTTON};

// Opens the box and measures it from inside the driver's callback, since OpenAboutBox returns only
// once the box is closed. The driver therefore has to exist before the call. The box reports its
// picture through request, which the callback reads while the box is open.
AboutView LookAtTheBox(AboutBoxRequest& request, int* result) {
  AboutView view;
  DialogDriver driver(kCaption, [&](HWND dialog) {
    RECT client{};
    GetClientRect(dialog, &client);
    view.clientWidth = client.right;
    RECT window{};
    GetWindowRect(dialog, &window);
    view.windowHeight = window.bottom - window.top;
    view.lineHeight = FontHeight(GetDlgItem(dialog, IDC_ABOUT_PRODUCT));
    for (int k = 0; k < 6; ++k) view.lines[k] = ControlPlace(dialog, kLineIds[k]);
    for (int k = 0; k < 3; ++k) view.buttons[k] = ControlPlace(dialog, kButtonIds[k]);
    view.hasPicture = request.picture != nullptr;
    // Measured here because the bitmap is deleted and the handle null once OK has closed the box.
    if (request.picture) GetObjectA(request.picture, sizeof view.picture, &view.picture);
    view.pictureRect = request.pictureRect;
    // Posted, not sent, so the callback finishes before the box handles OK.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
  });
  *result = OpenAboutBox(request);
  // If the callback had not run, the view would hold only its initial zeros.
  EXPECT_TRUE(driver.Ran());
  return view;
}

class AboutBoxTest : public testing::Test {
 protected:
  // A fatal failure here skips the test body, but GoogleTest still calls TearDown, so Release also
  // follows a failed Acquire.
  void SetUp() override { ASSERT_TRUE(services_.Acquire()); }
  void TearDown() override { services_.Release(); }
  ProgramServices services_;
};

int Width(const RECT& rect) { return rect.right - rect.left; }
int Height(const RECT& rect) { return rect.bottom - rect.top; }

// The figures that hold with or without a picture, from the first line's top y0.
void ExpectLayoutFrom(const AboutView& view, int y0) {
  const int lh = view.lineHeight;
  ASSERT_GT(lh, 0);
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(y0 + kLineNumbers[k] * lh, view.lines[k].rect.top) << kLineIds[k];
    EXPECT_EQ(0, view.lines[k].rect.left) << kLineIds[k];
    EXPECT_EQ(view.clientWidth, Width(view.lines[k].rect)) << kLineIds[k];
    EXPECT_EQ(lh, Height(view.lines[k].rect)) << kLineIds[k];
  }
  const int okWidth = Width(view.buttons[0].rect);
  const int creditsWidth = Width(view.buttons[1].rect);
  const int helpWidth = Width(view.buttons[2].rect);
  // Three buttons have four gaps around them. The division drops up to 3 pixels, which widen the
  // space to the right of the last button.
  const int gap = (view.clientWidth - okWidth - creditsWidth - helpWidth) / 4;
  EXPECT_GT(gap, 0);
  EXPECT_EQ(gap, view.buttons[0].rect.left);
  EXPECT_EQ(2 * gap + okWidth, view.buttons[1].rect.left);
  EXPECT_EQ(3 * gap + okWidth + creditsWidth, view.buttons[2].rect.left);
  // With y0 at 68 and a line height of 16, the last text would be at 68 + 6 * 16 = 164 and the
  // buttons at 68 + 8 * 16 = 196, which leaves one empty line between them.
  for (const Placed& button : view.buttons) EXPECT_EQ(y0 + 8 * lh, button.rect.top);
  // The outer height is the caption, the client part down to the buttons, two frames, the button
  // height and one line of space below.
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION) + y0 + 8 * lh + 2 * GetSystemMetrics(SM_CYDLGFRAME) +
                Height(view.buttons[2].rect) + lh,
            view.windowHeight);
}

TEST_F(AboutBoxTest, TextsStartBelowThePictureAndTheButtonsShareTheWidth) {
  AboutBoxRequest request;
  request.monochrome = 0;
  request.colorPicture = IDB_EVENT_ICON_NONE;  // any picture of the program's
  int result = 0;
  const AboutView view = LookAtTheBox(request, &result);
  EXPECT_EQ(IDOK, result);
  ASSERT_TRUE(view.hasPicture);
  // 16 pixels above the picture and 16 below it.
  ExpectLayoutFrom(view, view.picture.bmHeight + 32);
  // An odd remainder is truncated, so the spare pixel lies to the right of the picture.
  const int left = (view.clientWidth - view.picture.bmWidth) / 2;
  EXPECT_EQ(left, view.pictureRect.left);
  EXPECT_EQ(left + view.picture.bmWidth, view.pictureRect.right);
  EXPECT_EQ(16, view.pictureRect.top);
  EXPECT_EQ(16 + view.picture.bmHeight, view.pictureRect.bottom);
  EXPECT_EQ("Vexlo Datebook", view.lines[0].text);
  EXPECT_EQ("Version 1.01", view.lines[1].text);
  EXPECT_EQ(41u, view.lines[4].text.size());
  EXPECT_EQ(41u, view.lines[5].text.size());
  EXPECT_EQ(nullptr, request.picture) << "OK deletes the picture";
}

// The program's own pictures: 132 x 36, so the product name is at 16 + 36 + 16 = 68.
TEST_F(AboutBoxTest, TheProgramsPictureFitsTheDisplay) {
  const struct {
    int monochrome;
    bool oneBit;
  } kDisplays[] = {{0, false}, {1, true}};
  // The picture ids keep their defaults here; the monochrome flag alone makes the box choose the
  // one-bit picture.
  for (const auto& display : kDisplays) {
    AboutBoxRequest request;
    request.monochrome = display.monochrome;
    int result = 0;
    const AboutView view = LookAtTheBox(request, &result);
    ASSERT_TRUE(view.hasPicture) << display.monochrome;
    EXPECT_EQ(132, view.picture.bmWidth);
    EXPECT_EQ(36, view.picture.bmHeight);
    EXPECT_EQ(display.oneBit, view.picture.bmBitsPixel == 1) << display.monochrome;
    ExpectLayoutFrom(view, 68);
  }
}

TEST_F(AboutBoxTest, WithoutAPictureTheTextsStartOneLineDown) {
  AboutBoxRequest request;
  // Both ids are replaced, so neither display setting can find a picture; the texts then start at
  // one line height instead of the picture height plus 32.
  request.colorPicture = request.monoPicture = 1;  // no such bitmap
  int result = 0;
  const AboutView view = LookAtTheBox(request, &result);
  EXPECT_FALSE(view.hasPicture);
  ExpectLayoutFrom(view, view.lineHeight);
}

TEST_F(AboutBoxTest, EscapeCancelsAndHelpLeavesTheBoxOpen) {
  AboutBoxRequest request;
  // The second step needs a box that Help has left open, and it ends that box by cancelling.
  DialogDriver driver(kCaption, std::vector<DialogDriver::Step>{
                                    [](HWND dialog) {
                                      Click(dialog, IDC_HELP_BUTTON);
                                      EXPECT_EQ(L"about.html", TakeHelpPageName());
                                    },
                                    [](HWND dialog) { PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0); }});
  EXPECT_EQ(IDCANCEL, OpenAboutBox(request));
  EXPECT_TRUE(driver.Ran());
  EXPECT_FALSE(driver.LeftOpen());
  // Cancel leaves the handle null just as OK does.
  EXPECT_EQ(nullptr, request.picture);
}

}  // namespace
