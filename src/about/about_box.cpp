/*
 * Runs a modal dialog whose controls are placed at run time. The request pointer arrives with
 * WM_INITDIALOG and is kept in DWLP_USER, where layout, painting and closing find it again. The
 * layout fills the texts, loads the bitmap and derives the vertical places from one line height
 * and the bitmap's height. WM_PAINT then draws the bitmap held by the request, and OK, Cancel or
 * WM_DESTROY deletes it.
 */
#include "about/about_box.h"

#include "about/credits_dialog.h"
#include "base/pending_message.h"
#include "winbase/gdi_scoped.h"
#include "winbase/help.h"
#include "winbase/modal_dialog.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {

constexpr int kPictureTop = 16;

// Null until WM_INITDIALOG has stored the pointer, so code reached by earlier messages has to
// allow for that.
AboutBoxRequest* Request(HWND dialog) {
  return reinterpret_cast<AboutBoxRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
}

// One plane with one bit per pixel counts as monochrome; without a screen context the answer is
// colour.
int DisplayIsMonochrome() {
  ScopedWindowDC screen(nullptr);
  if (!screen.get()) return 0;
  return GetDeviceCaps(screen.get(), PLANES) == 1 && GetDeviceCaps(screen.get(), BITSPIXEL) == 1;
}

// The cell height of the product name's font, read where the control draws; without a
// display context, the control's own height.
int LineHeight(HWND dialog) {
  HWND product = GetDlgItem(dialog, IDC_ABOUT_PRODUCT);
  ScopedWindowDC dc(product);
  if (!dc.get()) {
    RECT client{};
    GetClientRect(product, &client);
    return client.bottom;
  }
  HFONT font = reinterpret_cast<HFONT>(SendMessageA(product, WM_GETFONT, 0, 0));
  // GetTextMetrics reports on the font selected in the context, so the control's own font has to
  // go in first.
  ScopedSelect selected(dc.get(), font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc.get(), &metrics);
  return metrics.tmHeight;
}

int ClientWidth(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.right;
}

int ClientHeight(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  return client.bottom;
}

void MoveControl(HWND dialog, int id, int x, int y) {
  // SWP_NOSIZE makes the two zeros for width and height ignored.
  SetWindowPos(GetDlgItem(dialog, id), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PlaceLine(HWND dialog, int id, int y, int width, int height) {
  SetWindowPos(GetDlgItem(dialog, id), nullptr, 0, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Stops at the first missing string; texts set before it stay, and the layout then ends before
// loading a picture or moving a control.
int SetTexts(HWND dialog) {
  constexpr struct {
    int control;
    UINT string;
  } kTexts[] = {{IDC_ABOUT_PRODUCT, IDS_PRODUCT_NAME},
                {IDC_ABOUT_VERSION, IDS_VERSION_LINE},
                {IDC_ABOUT_LINE_FIRST, IDS_ABOUT_LINE_FIRST},
                {IDC_ABOUT_LINE_SECOND, IDS_ABOUT_LINE_SECOND}};
  for (const auto& text : kTexts) {
    const char* value = UTILGETSTRING(text.string);
    if (!value) return 0;
    SetDlgItemTextA(dialog, text.control, value);
  }
  return 1;
}

// The picture and its place, centred 16 pixels below the top; the texts start that far
// below it. Without a picture the texts start one line down.
int LoadPicture(AboutBoxRequest& request, int width, int lineHeight) {
  const int monochrome = request.monochrome < 0 ? DisplayIsMonochrome() : request.monochrome;
  const int id = monochrome ? request.monoPicture : request.colorPicture;
  request.picture = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(id));
  if (!request.picture) return lineHeight;
  BITMAP info{};
  GetObjectA(request.picture, sizeof info, &info);
  // A 200 by 100 bitmap in a client 300 wide gets left 50 and the rectangle 50, 16, 250, 116; the
  // texts then start at 132, 16 pixels below it.
  const int left = (width - info.bmWidth) / 2;
  request.pictureRect = {left, kPictureTop, left + info.bmWidth, kPictureTop + info.bmHeight};
  return info.bmHeight + 2 * kPictureTop;
}

// Clearing the handle makes a second call harmless: OK and Cancel delete the picture first, and
// WM_DESTROY comes here again afterwards.
void DeletePicture(AboutBoxRequest* request) {
  if (request && request->picture) {
    DeleteObject(request->picture);
    request->picture = nullptr;
  }
}

INT_PTR OnInitDialog(HWND dialog, LPARAM lParam) {
  ClearPendingMessage();
  // Has to precede the layout, which fetches the request through DWLP_USER. Otherwise the picture
  // would go into the layout's local fallback and be deleted before it could be painted.
  SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  LayoutAboutBox(dialog);
  // Placed only after the layout, which changes the dialog's outer size.
  UTILPLACEWINDOW(dialog, 50, 50, shellWindows.mainWindow, 50, 45, 0);
  SetFocus(GetDlgItem(dialog, IDOK));
  ShowHourglass(0);
  // FALSE tells the dialog manager that the focus has already been set, so it leaves it on OK.
  return FALSE;
}

INT_PTR OnPaint(HWND dialog) {
  const AboutBoxRequest* request = Request(dialog);
  // Leaves before BeginPaint, so the default handling still validates the window when there is
  // nothing to draw.
  if (!request || !request->picture) return FALSE;
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  // The shared memory context when the program made one; a context of its own otherwise.
  ScopedMemoryDC own(shellWindows.memoryDC ? nullptr : dc);
  HDC memory = shellWindows.memoryDC ? shellWindows.memoryDC : own.get();
  if (memory) {
    // Selected just for the copy, because a bitmap cannot be deleted while a device context still
    // holds it.
    ScopedSelect selected(memory, request->picture);
    const RECT& place = request->pictureRect;
    BitBlt(dc, place.left, place.top, place.right - place.left, place.bottom - place.top, memory, 0, 0,
           SRCCOPY);
  }
  EndPaint(dialog, &paint);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK:
      DeletePicture(Request(dialog));
      return AcceptModalDialog(dialog);
    case IDCANCEL:
      DeletePicture(Request(dialog));
      return CancelModalDialog(dialog);
    case IDC_HELP_BUTTON: ShowHelp(HELP_ABOUT); return TRUE;
    case IDC_ABOUT_CREDITS: OpenCreditsDialog(dialog); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

int LayoutAboutBox(HWND dialog) {
  // Stands in when the dialog carries no request. The picture is then loaded only for its height
  // and deleted again below, since painting could not reach it.
  AboutBoxRequest fallback;
  AboutBoxRequest* request = Request(dialog);
  if (!request) request = &fallback;
  if (!SetTexts(dialog)) return 0;
  const int width = ClientWidth(dialog);
  const int lh = LineHeight(dialog);
  const int y0 = LoadPicture(*request, width, lh);
  if (request == &fallback) DeletePicture(request);

  // Rows are counted in line heights from y0; row 4 stays empty to part the legal lines from the
  // last two. With y0 132 and a line height of 16, row 6 lies at 228 and the buttons, on row 8, at
  // 260.
  constexpr struct {
    int control;
    int line;
  } kLines[] = {{IDC_ABOUT_PRODUCT, 0},      {IDC_ABOUT_VERSION, 1},   {IDC_ABOUT_LEGAL_FIRST, 2},
                {IDC_ABOUT_LEGAL_SECOND, 3}, {IDC_ABOUT_LINE_FIRST, 5}, {IDC_ABOUT_LINE_SECOND, 6}};
  for (const auto& line : kLines) PlaceLine(dialog, line.control, y0 + line.line * lh, width, lh);

  // Four equal gaps across the width around the three buttons, which keep their sizes.
  const int okWidth = ClientWidth(GetDlgItem(dialog, IDOK));
  const int creditsWidth = ClientWidth(GetDlgItem(dialog, IDC_ABOUT_CREDITS));
  const int helpWidth = ClientWidth(GetDlgItem(dialog, IDC_HELP_BUTTON));
  // With a width of 400 and three buttons of 80, the gap is 160 / 4 = 40, which puts the buttons
  // at 40, 160 and 280 and leaves 40 at the right.
  const int gap = (width - creditsWidth - okWidth - helpWidth) / 4;
  const int buttonsY = y0 + 8 * lh;
  MoveControl(dialog, IDOK, gap, buttonsY);
  MoveControl(dialog, IDC_ABOUT_CREDITS, 2 * gap + okWidth, buttonsY);
  MoveControl(dialog, IDC_HELP_BUTTON, 3 * gap + okWidth + creditsWidth, buttonsY);

  // SetWindowPos takes the outer size, so frame and caption are added to the client size; one more
  // line height stays free below the buttons.
  const int outerWidth = width + 2 * GetSystemMetrics(SM_CXDLGFRAME);
  const int outerHeight = GetSystemMetrics(SM_CYCAPTION) + buttonsY + 2 * GetSystemMetrics(SM_CYDLGFRAME) +
                          ClientHeight(GetDlgItem(dialog, IDC_HELP_BUTTON)) + lh;
  SetWindowPos(dialog, nullptr, 0, 0, outerWidth, outerHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  request->laidOut = 1;
  return 1;
}

// WM_DESTROY covers a dialog that ends without OK or Cancel.
INT_PTR CALLBACK HELPABOUTDLG(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: return OnInitDialog(dialog, lParam);
    case WM_PAINT: return OnPaint(dialog);
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wParam));
    case WM_DESTROY: DeletePicture(Request(dialog)); return FALSE;
    default: return FALSE;
  }
}

// The dialog keeps only a pointer to the request, so the request has to live until this modal call
// returns.
int OpenAboutBox(AboutBoxRequest& request) {
  return static_cast<int>(RunModalDialog(IDD_ABOUT, HELPABOUTDLG, &request));
}

int OpenAboutBox() {
  AboutBoxRequest request;
  return OpenAboutBox(request);
}
