/*
 * Prepares the cartoon pack's profile section and samples what the Theme tab paints.
 * ThemePictureOn moves the running program to a day in Theme mode, finds the picture window by its
 * control ids and hands it to ScreenPixels; DistinctColours then tells a real picture from a blank
 * one. The main window must exist before ThemePictureOn is called.
 */
#include "support/theme_pictures.h"

#include <gtest/gtest.h>

#include "base/book_modes.h"
#include "base/shell_state.h"
#include "book/book.h"
#include "calendar/day_number.h"
#include "support/program_run.h"
#include "themes/pack_contract.h"
#include "winbase/shell_windows.h"

int WriteCartoonPackSection(const std::string& profile) {
  const std::string bin = RunnerFolder();
  WritePrivateProfileStringA("Mirthly", "Master", (bin + "\\mirthly2.dll").c_str(), profile.c_str());
  WritePrivateProfileStringA("Mirthly", "Reminder1", "1", profile.c_str());
  WritePrivateProfileStringA("Mirthly", "Reminder2", "1", profile.c_str());
  WIN32_FIND_DATAA entry;
  HANDLE find = FindFirstFileA((bin + "\\mirthly\\*.mtf").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    std::string key = entry.cFileName;
    // Drops the four characters of ".mtf", so a file april.mtf is listed under the key april.
    key.resize(key.size() - 4);
    WritePrivateProfileStringA("Mirthly", key.c_str(), (bin + "\\mirthly\\" + entry.cFileName).c_str(),
                               profile.c_str());
  } while (FindNextFileA(find, &entry));
  FindClose(find);
  return 1;
}

std::vector<COLORREF> ScreenPixels(HWND window) {
  // RDW_UPDATENOW paints before the call returns, so the pixels read below are the current ones.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client{};
  GetClientRect(window, &client);
  std::vector<COLORREF> pixels;
  HDC dc = GetDC(window);
  // Samples go row by row: a client area of 300 x 200 gives 75 x 50, or 3750 pixels.
  for (int y = 0; y < client.bottom; y += 4) {
    for (int x = 0; x < client.right; x += 4) pixels.push_back(GetPixel(dc, x, y));
  }
  ReleaseDC(window, dc);
  return pixels;
}

size_t DistinctColours(const std::vector<COLORREF>& pixels) {
  std::vector<COLORREF> seen;
  for (COLORREF c : pixels) {
    bool known = false;
    // A linear search for each pixel, so the time grows with pixels times colours.
    for (COLORREF s : seen) known = known || s == c;
    if (!known) seen.push_back(c);
  }
  return seen.size();
}

std::vector<COLORREF> ThemePictureOn(int day, int month, int year) {
  CalendarDate date{};
  // Callers count day and month from 1, CalendarDate from 0.
  date.day = static_cast<int16_t>(day - 1);
  date.month = static_cast<int16_t>(month - 1);
  date.year = static_cast<int16_t>(year);
  shell.currentDay = DateToDayNumber(&date);
  SelectMode(shellWindows.mainWindow, shell.currentDay, MODE_THEME, SMK_NEWDAY);
  HWND theme = GetDlgItem(shellWindows.mainWindow, VIEW_ID_BASE + MODE_THEME);
  HWND picture = GetDlgItem(theme, TP_PICTURE_CHILD_ID);
  // These checks do not stop the function, so the return below still has to handle a null picture.
  EXPECT_NE(nullptr, picture);
  EXPECT_TRUE(picture && IsWindowVisible(picture));
  return picture ? ScreenPixels(picture) : std::vector<COLORREF>{};
}
