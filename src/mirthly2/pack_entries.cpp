// The four entry points the program binds by ordinal, and the picture window's procedure.
#include <windows.h>

#include <string>

#include "mirthly2/cartoon_bitmap.h"
#include "mirthly2/data_file.h"
#include "mirthly2/mirthly2_ids.h"
#include "mirthly2/pack_state.h"
#include "themes/pack_contract.h"
#include "themes/pack_exports.h"
#include "themes/pack_window.h"
#include "winbase/frameless_window.h"
#include "vexlo/vexlo.h"
#include "vexlotp/vexlotp.h"

// State shared by the entry points, the paint code and the data file lookup. It holds one picture
// window, one open data file and one cartoon at a time.
MirthlyPack pack;

namespace {

constexpr char kCaption[] = "Vexlo Datebook";

void Complain(const char* text) { MessageBoxA(GetActiveWindow(), text, kCaption, MB_OK); }

// Clearing the handle after deletion lets this run repeatedly and makes Paint fall back to the
// placeholder.
void DropCartoon() {
  if (pack.cartoon) DeleteObject(pack.cartoon);
  pack.cartoon = nullptr;
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  // The placeholder is loaded anew for each paint and deleted below, whereas the cartoon stays
  // owned by the pack and must survive painting.
  HBITMAP placeholder = pack.cartoon ? nullptr : PlaceholderBitmap(pack.packInstance, UTILDISPLAYCLASS());
  HBITMAP picture = pack.cartoon ? pack.cartoon : placeholder;
  BITMAP size{};
  if (picture && GetObjectA(picture, sizeof size, &size)) {
    RECT client;
    GetClientRect(window, &client);
    // A picture larger than the window gets a negative offset: 120 pixels in a width of 100 start
    // at -10, so both sides lose the same amount.
    const int left = client.left + (client.right - client.left - size.bmWidth) / 2;
    const int top = client.top + (client.bottom - client.top - size.bmHeight) / 2;
    BlitPackBitmap(dc, picture, size, left, top);
  }
  if (placeholder) DeleteObject(placeholder);
  // Needed even when nothing was drawn, because BeginPaint and EndPaint must be paired.
  EndPaint(window, &ps);
}

}  // namespace

std::string PackString(UINT id) { return PackModuleString(pack.packInstance, id); }

extern "C" LRESULT CALLBACK TPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(window);
      return 0;
    case TPM_QUERYFOCUS:
      return 0;
    default:
      return FramelessDefWindowProc(window, message, wParam, lParam);
  }
}

// Sets up the state and creates the picture window; a repeated call changes nothing and reports
// success. The pack instance has to be stored before the window is made, since PackString reads
// the class name through it.
extern "C" int16_t WINAPI TPINITIALIZE(HWND theme, HINSTANCE packModule, const RECT* picture,
                                       const RECT*, int16_t childId, const char* section) {
  if (pack.initialized) return 1;
  pack.packInstance = packModule;
  pack.hostInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(theme, GWLP_HINSTANCE));
  CopyPackSection(pack.sectionName, section);
  pack.cartoon = nullptr;
  // The "no file" value must be in place before the first TPSETDATE, which compares against it; a
  // null handle would pass for an open file.
  pack.dataFile = INVALID_HANDLE_VALUE;
  pack.shown = {};
  pack.pictureWindow = CreatePackPicture(theme, pack.hostInstance, PackString(MIRTHLY_STRING_CLASS_NAME), TPWNDPROC,
                                         picture, childId, WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  if (!pack.pictureWindow) {
    Complain("Insufficient memory to initialize The Mirthly.");
    pack.initialized = 0;
    return 0;
  }
  pack.initialized = 1;
  return 1;
}

// Frees the cartoon, the file and the window, then clears the flag so that TPINITIALIZE can run
// again. Without a prior initialization it does nothing and still returns 1.
extern "C" int16_t WINAPI TPTERMINATE(HWND) {
  if (!pack.initialized) return 1;
  DropCartoon();
  CloseDataFile(pack.dataFile);
  DestroyPackPicture(pack.pictureWindow, PackString(MIRTHLY_STRING_CLASS_NAME), pack.hostInstance);
  pack.initialized = 0;
  return 1;
}

extern "C" int16_t WINAPI TPSETDATE(int16_t day, int16_t month, int16_t year) {
  const CalendarDate date{day, month, year, 0};
  int16_t result = 1;
  if (mirthly::MustChooseFile(pack.shown, date, pack.dataFile != INVALID_HANDLE_VALUE)) {
    const std::wstring path = DataFilePath(date);
    // The old file is closed before OpenDataFile overwrites the handle, which would otherwise
    // leak. If any check below fails, the handle stays invalid and the next call looks for a file
    // again.
    CloseDataFile(pack.dataFile);
    DropCartoon();
    if (path.empty() || !mirthly::InContentWindow(date, PackString(TPS_CONTENT_END).c_str()) ||
        !OpenDataFile(path, PackString(MIRTHLY_STRING_DATA_TAG), pack.dataFile))
      result = 0;
  }
  const bool sameDay = pack.shown.day == day && pack.shown.month == month && pack.shown.year == year;
  // With the file open and the day unchanged, neither block runs and the loaded cartoon is only
  // repainted.
  if (result && !sameDay) {
    // A step between two days in the same file skips the block above, so the old cartoon is still
    // held here.
    DropCartoon();
    const int32_t index = mirthly::CartoonIndex(date);
    // Moves the file to the record that CartoonFromFile then reads from the current position. If
    // this fails, no cartoon is set and the placeholder is painted.
    if (POINTFILETOTHEME(pack.dataFile, static_cast<DWORD>(index))) {
      bool found = false;
      pack.cartoon = CartoonFromFile(pack.dataFile, &found);
      if (!pack.cartoon) Complain("Insufficient memory to load cartoon.");
    }
  }
  // The date is recorded after a failure too.
  pack.shown = {day, month, year};
  if (pack.pictureWindow) InvalidateRect(pack.pictureWindow, nullptr, TRUE);
  return result;
}

extern "C" int16_t WINAPI TPSETACTIVE(int16_t active, int16_t* packPaintsPage) {
  // The out pointer is optional; when given, it receives 0 whether the pack is being shown or
  // hidden.
  if (packPaintsPage) *packPaintsPage = 0;
  ShowPackPicture(pack.pictureWindow, active, TRUE);
  return 1;
}
