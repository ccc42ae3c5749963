/*
 * Drives one pack library outside the program. Load prepares the profile, the library, its entry
 * points and a host window; Initialize lets the pack make its picture child there; Show reads that
 * child's pixels back. Each step uses what the one before stored in the fixture, so a test calls
 * them in that order. TearDown checks what it releases, so it also copes with a Load that stopped
 * halfway.
 */
#include "support/pack_library.h"

#include "support/program_run.h"
#include "vexlo/utility_lookup.h"
#include "vexlo/vexlo.h"

namespace {

// An ordinal the library does not export gives null, which Load then asserts on.
template <typename Proc>
Proc Entry(HMODULE module, int ordinal) {
  return reinterpret_cast<Proc>(reinterpret_cast<void*>(GetProcAddress(module, MAKEINTRESOURCEA(ordinal))));
}

// An unset or empty variable gives nullopt, and so does a value that does not fit with its
// terminator.
std::optional<std::string> Environment(const char* name) {
  char value[MAX_PATH];
  const DWORD length = GetEnvironmentVariableA(name, value, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return std::nullopt;
  return std::string(value, length);
}

void RestartUtility() {
  UTILTERMINATE();
  UTILINITIALIZE(GetModuleHandleA(nullptr));
  InstallUtilityStringLookup();
}

}  // namespace

void PackLibraryTest::Load(const char* fileName, const std::string& profile) {
  // Saved before the variable is overwritten, with loaded_ set before the first assertion, so
  // TearDown restores it even when Load ends early.
  savedIni_ = Environment("VEXLO_INI");
  loaded_ = true;
  SetEnvironmentVariableA("VEXLO_INI", profile.c_str());
  RestartUtility();
  pack_ = LoadLibraryA((RunnerFolder() + "\\" + fileName).c_str());
  ASSERT_NE(pack_, nullptr);
  initialize_ = Entry<TPINITIALIZEPROC>(pack_, TP_ORDINAL_INITIALIZE);
  terminate_ = Entry<TPTERMINATEPROC>(pack_, TP_ORDINAL_TERMINATE);
  setDate_ = Entry<TPSETDATEPROC>(pack_, TP_ORDINAL_SETDATE);
  setActive_ = Entry<TPSETACTIVEPROC>(pack_, TP_ORDINAL_SETACTIVE);
  ASSERT_TRUE(initialize_ && terminate_ && setDate_ && setActive_);
  theme_ = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 420, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(theme_, nullptr);
}

void PackLibraryTest::TearDown() {
  // The pack is terminated and the window destroyed while the library's code is still mapped.
  if (terminate_) terminate_(theme_);
  if (theme_) DestroyWindow(theme_);
  if (pack_) FreeLibrary(pack_);
  if (!loaded_) return;
  // A null value deletes the variable.
  SetEnvironmentVariableA("VEXLO_INI", savedIni_ ? savedIni_->c_str() : nullptr);
  RestartUtility();
}

void PackLibraryTest::Initialize(const char* section) {
  ASSERT_EQ(initialize_(theme_, pack_, &kPackPicture, &kPackPage, TP_PICTURE_CHILD_ID, section), 1);
  picture_ = GetDlgItem(theme_, TP_PICTURE_CHILD_ID);
  ASSERT_NE(picture_, nullptr);
}

std::vector<uint32_t> PackLibraryTest::Show(int day, int month, int year, int16_t* result) {
  // The pack counts day and month from 0: 15 July 1993 goes in as 14, 6, 1993.
  const int16_t r =
      setDate_(static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year));
  if (result) *result = r;
  // Starts at a value other than the expected 0, so a pack that never writes the flag fails.
  int16_t flag = 7;
  setActive_(1, &flag);
  EXPECT_EQ(flag, 0);
  UpdateWindow(picture_);
  RECT client;
  GetClientRect(picture_, &client);
  HDC dc = GetDC(picture_);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP copy = CreateCompatibleBitmap(dc, client.right, client.bottom);
  HGDIOBJ old = SelectObject(memory, copy);
  BitBlt(memory, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  // GetDIBits needs the bitmap not to be selected into a display context.
  SelectObject(memory, old);
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  query.bmiHeader.biWidth = client.right;
  // A negative height asks for rows from the top down, so pixel (x, y) is at y * width + x.
  query.bmiHeader.biHeight = -client.bottom;
  query.bmiHeader.biPlanes = 1;
  query.bmiHeader.biBitCount = 32;
  query.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(static_cast<size_t>(client.right) * client.bottom);
  GetDIBits(memory, copy, 0, client.bottom, pixels.data(), &query, DIB_RGB_COLORS);
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  DeleteObject(copy);
  DeleteDC(memory);
  ReleaseDC(picture_, dc);
  return pixels;
}
