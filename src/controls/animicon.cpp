/*
 * Paints event icons in their own windows and advances them by one frame per AIM_STEP. A window
 * keeps its icon number and preference bit in its style and its position and held mark in two
 * window words, while the bitmaps sit in the table shared by the controls. Creation takes a share
 * of the icon, and destruction or a change of icon gives it back. Registration has to come before
 * the first window, because it stores the instance the bitmaps load from.
 */
#include "controls/animicon.h"

#include <cstdlib>

#include "controls/event_icon_table.h"
#include "resources/caldesk_ids.h"
#include "winbase/gdi_scoped.h"
#include "base/shell_state.h"
#include "winbase/shell_windows.h"
#include "vexlo/vexlo.h"

namespace {

HINSTANCE bitmapInstance = nullptr;

IconBitmap LoadFrame(void*, uint16_t resourceId) {
  return LoadBitmapA(bitmapInstance, MAKEINTRESOURCEA(resourceId));
}

void DeleteFrame(void*, IconBitmap bitmap) { DeleteObject(static_cast<HBITMAP>(bitmap)); }

constexpr IconBitmapSource kResourceFrames{nullptr, LoadFrame, DeleteFrame};

DWORD Style(HWND window) { return static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)); }
int IconOf(HWND window) { return EventIconIndex(Style(window) & AIS_ICON_MASK); }
int FollowsPreference(HWND window) { return (Style(window) & AIS_PREFERENCE) != 0; }

int FramePosition(HWND window) { return GetWindowWord(window, AIW_FRAME_POSITION); }
void SetFramePosition(HWND window, int position) {
  SetWindowWord(window, AIW_FRAME_POSITION, static_cast<WORD>(position));
}

void Acquire(HWND window) {
  const int icon = IconOf(window);
  const int wanted = IconFramesWanted(icon, FollowsPreference(window), shell.iconAnimation);
  // On failure the held word stays 0, so a later Release does nothing.
  if (!AcquireEventIcon(icon, wanted, kResourceFrames)) return;
  SetWindowWord(window, AIW_ICON_HELD, 1);

  BITMAP size{};
  HBITMAP first = static_cast<HBITMAP>(eventIconBitmaps[icon].frameBitmaps[0]);
  if (first && GetObjectA(first, sizeof size, &size)) {
    SetWindowPos(window, nullptr, 0, 0, size.bmWidth, size.bmHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Icons on one page start at different frames so they do not move in step.
  const int length = EventIconTable[icon].orderLength;
  // The remainder is a valid position in the frame order: Golf, with 25 entries, starts anywhere
  // from 0 to 24.
  SetFramePosition(window, shell.iconAnimation ? std::rand() % length : 0);
}

// Only a control that counts among the holders gives its share back, so a failed
// acquire cannot take the bitmaps away from the other controls.
void Release(HWND window) {
  if (!GetWindowWord(window, AIW_ICON_HELD)) return;
  SetWindowWord(window, AIW_ICON_HELD, 0);
  // The icon comes from the style, so this has to run while the style still names the icon that
  // was acquired.
  ReleaseEventIcon(IconOf(window), kResourceFrames);
}

void Blit(HDC dc, HDC memory, HBITMAP bitmap, const BITMAP& size) {
  ScopedSelect select(memory, bitmap);
  BitBlt(dc, 0, 0, size.bmWidth, size.bmHeight, memory, 0, 0, SRCCOPY);
}

// Through the program's memory display context; a context of its own when there is none.
void DrawFrame(HDC dc, HBITMAP bitmap) {
  BITMAP size{};
  if (!GetObjectA(bitmap, sizeof size, &size)) return;
  if (shellWindows.memoryDC) {
    Blit(dc, shellWindows.memoryDC, bitmap, size);
    return;
  }
  ScopedMemoryDC memory(dc);
  if (memory.get()) Blit(dc, memory.get(), bitmap, size);
}

void OnPaint(HWND window) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (dc) {
    // With animation off the first position is painted, whose frame is 0, the one loaded even
    // under the preference rule.
    const int position = shell.iconAnimation ? FramePosition(window) : 0;
    HBITMAP bitmap = static_cast<HBITMAP>(EventIconFrameAt(IconOf(window), position));
    if (bitmap) DrawFrame(dc, bitmap);
  }
  EndPaint(window, &paint);
}

void OnStep(HWND window) {
  const int icon = IconOf(window);
  const int position = FramePosition(window);
  HBITMAP bitmap = static_cast<HBITMAP>(EventIconFrameAt(icon, position));
  // A frame that is not loaded ends the step before the position moves, so the control waits at
  // that position.
  if (!bitmap) return;
  ScopedWindowDC dc(window);
  if (!dc.get()) return;
  // The word now names the frame after the one drawn below: Meeting at position 9 draws frame 4
  // and stores 0.
  SetFramePosition(window, NextFramePosition(icon, position));
  DrawFrame(dc.get(), bitmap);
}

void OnSetIcon(HWND window, WPARAM icon) {
  // Release comes before the style change, or the share of the new icon would be given back
  // instead of the old one.
  Release(window);
  const DWORD style = Style(window);
  // The upper half of the style and the preference bit survive and only the icon number changes:
  // 0x50008003 with icon 5 becomes 0x50008005.
  const DWORD newStyle = (style & ~static_cast<DWORD>(0xFFFF)) | (style & AIS_PREFERENCE) |
                         (static_cast<DWORD>(icon) & AIS_ICON_MASK);
  SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(newStyle));
  Acquire(window);
}

const char* ClassName() { return UTILGETSTRING(IDS_CLASS_ANIMICON); }

}  // namespace

LRESULT CALLBACK ANIMICONWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: Acquire(window); return 0;
    case WM_DESTROY: Release(window); return 0;
    case WM_PAINT: OnPaint(window); return 0;
    // Mouse input passes through to the window underneath.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case AIM_STEP: OnStep(window); return 0;
    case AIM_SETICON: OnSetIcon(window, wParam); return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

int RegisterAnimIconClass(HINSTANCE instance) {
  const char* name = ClassName();
  if (!name || !name[0]) return 0;
  bitmapInstance = instance;
  WNDCLASSA iconClass{};
  iconClass.style = 0;
  iconClass.lpfnWndProc = ANIMICONWNDPROC;
  // Room for the two window words; Windows clears it, so a new control starts as not holding an
  // icon.
  iconClass.cbWndExtra = kAnimIconWindowExtra;
  iconClass.hInstance = instance;
  iconClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  iconClass.lpszClassName = name;
  if (RegisterClassA(&iconClass)) return 1;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

void UnregisterAnimIconClass(HINSTANCE instance) {
  const char* name = ClassName();
  if (name && name[0]) UnregisterClassA(name, instance);
}
