/*
 * Provides the parent window that control tests share and the helpers that read pixels and pump
 * messages. SetUpTestSuite registers the control classes, acquires the services and creates the
 * parent, and TearDownTestSuite undoes this with the window going first. The parent stays between
 * tests, so SetUp and TearDown clear what a test can leave behind: child windows, queued messages,
 * recorded messages, the event store and the pending message.
 */
#include "controls/controls_fixture.h"

#include "controls/control_classes.h"
#include "events/event_store.h"
#include "base/pending_message.h"
#include "support/program_services.h"
#include "winbase/shell_fonts.h"
#include "winbase/shell_windows.h"

namespace {

constexpr char kParentClass[] = "ControlsTestParent";
// Kept at file level because the window procedure is a plain callback that knows no fixture
// object.
std::vector<Received> received;
ProgramServices services;

LRESULT CALLBACK RecordingParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const bool notification = message >= 5222 && message <= 5225;
  if (notification || message == WM_KEYDOWN || message == WM_CHAR) {
    // Recorded messages are answered here with 0 and do not reach DefWindowProc.
    received.push_back({message, wParam, lParam});
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// A 32-bit top-down DIB section selected into a memory DC for one copy.
std::vector<uint32_t> CopyFrom(HDC source, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(source);
  std::vector<uint32_t> pixels;
  // If one of the objects could not be made, the result is an empty vector.
  if (dib && memory && bits) {
    HGDIOBJ old = SelectObject(memory, dib);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GDI may hold drawing calls back in a batch, so the copy must be flushed before the bits are
    // read directly.
    GdiFlush();
    const auto* p = static_cast<const uint32_t*>(bits);
    // Rows of 32-bit pixels need no padding, so the image is one run of width x height values.
    pixels.assign(p, p + static_cast<size_t>(width) * height);
    // The top byte has no defined content in this format and would upset comparisons.
    for (uint32_t& pixel : pixels) pixel &= 0x00FFFFFF;
    // A bitmap cannot be deleted while it is selected into a DC.
    SelectObject(memory, old);
  }
  if (memory) DeleteDC(memory);
  if (dib) DeleteObject(dib);
  return pixels;
}

}  // namespace

HWND ControlsWindowTest::parent = nullptr;

void PumpMessages() {
  MSG message;
  // Empties the thread's queue and returns without waiting for more.
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::vector<uint32_t> CapturePixels(HWND window, int width, int height) {
  HDC dc = GetDC(window);
  std::vector<uint32_t> pixels = CopyFrom(dc, width, height);
  ReleaseDC(window, dc);
  return pixels;
}

std::vector<uint32_t> BitmapPixels(HBITMAP bitmap, int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  std::vector<uint32_t> pixels = CopyFrom(memory, width, height);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

uint32_t PixelOf(COLORREF color) {
  // COLORREF keeps red in the lowest byte, a pixel keeps blue there: RGB(255, 128, 0) becomes
  // 0x00FF8000.
  return static_cast<uint32_t>(GetRValue(color)) << 16 | GetGValue(color) << 8 | GetBValue(color);
}

void ControlsWindowTest::SetUpTestSuite() {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  ASSERT_EQ(1, RegisterControlClasses(instance));
  WNDCLASSA parentClass{};
  parentClass.lpfnWndProc = RecordingParentProc;
  parentClass.hInstance = instance;
  parentClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  parentClass.lpszClassName = kParentClass;
  // The result is not checked, because the class stays registered after a suite. For a second
  // suite in the process this call fails and the first registration serves.
  RegisterClassA(&parentClass);
  ASSERT_EQ(1, services.Acquire());
  // A popup without a border at 0, 0 makes client and screen coordinates the same.
  parent = CreateWindowA(kParentClass, "controls", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0,
                         420, 420, nullptr, nullptr, instance, nullptr);
  ASSERT_NE(nullptr, parent);
  PumpMessages();
}

void ControlsWindowTest::TearDownTestSuite() {
  if (parent) DestroyWindow(parent);
  parent = nullptr;
  PumpMessages();
  services.Release();
  // A class cannot be unregistered while windows of it exist, so this comes after the parent and
  // its children are gone.
  UnregisterControlClasses(GetModuleHandleA(nullptr));
}

void ControlsWindowTest::SetUp() {
  ASSERT_NE(nullptr, parent);
  ClearEventStore();
  ClearPendingMessage();
  // Pumping comes before the clearing, since late messages may still be recorded by the parent.
  PumpMessages();
  received.clear();
}

void ControlsWindowTest::TearDown() {
  while (HWND child = GetWindow(parent, GW_CHILD)) DestroyWindow(child);
  SetFocus(parent);
  PumpMessages();
  received.clear();
  ClearEventStore();
  ClearPendingMessage();
}

HWND ControlsWindowTest::Create(const char* className, DWORD style, int x, int y, int width,
                                int height, int id) {
  // For a child window the menu parameter carries the control id.
  return CreateWindowA(className, "", style, x, y, width, height, parent,
                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr),
                       nullptr);
}

std::vector<Received> ControlsWindowTest::TakeReceived() {
  std::vector<Received> taken;
  // The swap leaves the record empty, so the next call returns just what came later.
  taken.swap(received);
  return taken;
}
