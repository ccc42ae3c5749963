// The four entry points the program binds by ordinal, and the picture window's procedure.
// Each TPSETDATE of another day (or place) draws the day into one bitmap the size of the
// picture window; painting copies it with one BitBlt.
#include <windows.h>

#include <array>
#include <string>

#include "almanac/day_picture.h"
#include "almanac/pack/almanac_ids.h"
#include "almanac/place_text.h"
#include "calendar/day_number.h"
#include "themes/pack_contract.h"
#include "themes/pack_exports.h"
#include "themes/pack_window.h"
#include "winbase/frameless_window.h"
#include "winbase/profile_section.h"
#include "vexlo/vexlo.h"

namespace {

constexpr char kCaption[] = "Vexlo Datebook";
constexpr double kDefaultLatitude = 50.0;
constexpr double kDefaultLongitude = 10.0;

// The pack's one record of state.
struct AlmanacPack {
  int initialized = 0;
  HINSTANCE packInstance = nullptr;
  HINSTANCE hostInstance = nullptr;
  std::array<char, TP_SECTION_CAPACITY> sectionName{};
  HWND pictureWindow = nullptr;
  int width = 0;
  int height = 0;
  HBITMAP picture = nullptr;
  // The day and place the picture shows: the host sets the same day again when Theme
  // mode shows it, which keeps the picture.
  DayNumber pictureDay = 0;
  DayPlace picturePlace{};
};

AlmanacPack pack;

std::string PackString(UINT id) { return PackModuleString(pack.packInstance, id); }

std::wstring Wide(const char* text) {
  if (!text || !*text) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
  if (length <= 1) return {};
  std::wstring wide(static_cast<size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), length);
  wide.resize(static_cast<size_t>(length - 1));
  return wide;
}

// A key of the pack's section of the program's profile as degrees; missing or bad text
// gives the fallback.
double SectionDegrees(const ProfileSection& section, const wchar_t* key, double limit, double fallback) {
  std::array<wchar_t, 64> value{};
  SectionString(section, key, L"", value.data(), static_cast<uint32_t>(value.size()));
  std::array<char, 64> narrow{};
  if (!WideCharToMultiByte(CP_UTF8, 0, value.data(), -1, narrow.data(), static_cast<int>(narrow.size()),
                           nullptr, nullptr))
    return fallback;
  return PlaceDegrees(narrow.data(), limit, fallback);
}

void DropPicture() {
  if (pack.picture) DeleteObject(pack.picture);
  pack.picture = nullptr;
}

// The place from the pack's section, read once for both of its keys.
DayPlace ProfilePlace() {
  const char* profile = UTILGETSTRING(513);
  if (!profile || !pack.sectionName[0]) return {kDefaultLatitude, kDefaultLongitude};
  ProfileSection section;
  if (!ReadProfileSection(Wide(profile).c_str(), Wide(pack.sectionName.data()).c_str(), &section))
    return {kDefaultLatitude, kDefaultLongitude};
  return {SectionDegrees(section, L"Latitude", 90.0, kDefaultLatitude),
          SectionDegrees(section, L"Longitude", 180.0, kDefaultLongitude)};
}

// The day drawn straight into a new device-independent bitmap; nullptr when memory runs
// out.
HBITMAP DrawDay(DayNumber day, const DayPlace& place) {
  const int width = PictureSide(pack.width);
  const int height = PictureSide(pack.height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap || !bits ||
      !DrawDayPictureInto(day, place, PixelView{width, height, static_cast<uint32_t*>(bits)})) {
    if (bitmap) DeleteObject(bitmap);
    return nullptr;
  }
  GdiFlush();
  return bitmap;
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  BITMAP size{};
  if (pack.picture && GetObjectA(pack.picture, sizeof size, &size)) BlitPackBitmap(dc, pack.picture, size, 0, 0);
  EndPaint(window, &ps);
}

}  // namespace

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

extern "C" int16_t WINAPI TPINITIALIZE(HWND theme, HINSTANCE packModule, const RECT* picture,
                                       const RECT*, int16_t childId, const char* section) {
  if (pack.initialized) return 1;
  pack.packInstance = packModule;
  pack.hostInstance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(theme, GWLP_HINSTANCE));
  CopyPackSection(pack.sectionName, section);
  pack.picture = nullptr;
  pack.width = picture ? picture->right - picture->left : 0;
  pack.height = picture ? picture->bottom - picture->top : 0;
  // The day is drawn the size of the window, so an empty rectangle makes no window.
  const bool drawable = picture && pack.width > 0 && pack.height > 0;
  pack.pictureWindow = CreatePackPicture(theme, pack.hostInstance, PackString(ALMANAC_STRING_CLASS_NAME), TPWNDPROC,
                                         drawable ? picture : nullptr, childId, WS_CHILD | WS_CLIPSIBLINGS);
  if (!pack.pictureWindow) {
    MessageBoxA(GetActiveWindow(), "Insufficient memory to initialize The Almanac.", kCaption, MB_OK);
    pack.initialized = 0;
    return 0;
  }
  pack.initialized = 1;
  return 1;
}

extern "C" int16_t WINAPI TPTERMINATE(HWND) {
  if (!pack.initialized) return 1;
  DropPicture();
  DestroyPackPicture(pack.pictureWindow, PackString(ALMANAC_STRING_CLASS_NAME), pack.hostInstance);
  pack.initialized = 0;
  return 1;
}

extern "C" int16_t WINAPI TPSETDATE(int16_t day, int16_t month, int16_t year) {
  if (!pack.initialized) return 0;
  const CalendarDate date{day, month, year, 0};
  const DayNumber number = DateToDayNumber(&date);
  const DayPlace place = ProfilePlace();
  if (pack.picture && number == pack.pictureDay && place.latitudeDeg == pack.picturePlace.latitudeDeg &&
      place.longitudeDeg == pack.picturePlace.longitudeDeg) {
    if (pack.pictureWindow) InvalidateRect(pack.pictureWindow, nullptr, FALSE);
    return 1;
  }
  DropPicture();
  pack.picture = DrawDay(number, place);
  pack.pictureDay = number;
  pack.picturePlace = place;
  if (pack.pictureWindow) InvalidateRect(pack.pictureWindow, nullptr, FALSE);
  if (!pack.picture) {
    MessageBoxA(GetActiveWindow(), "Insufficient memory to draw the day.", kCaption, MB_OK);
    return 0;
  }
  return 1;
}

extern "C" int16_t WINAPI TPSETACTIVE(int16_t active, int16_t* packPaintsPage) {
  if (packPaintsPage) *packPaintsPage = 0;
  ShowPackPicture(pack.pictureWindow, active, FALSE);
  return 1;
}
