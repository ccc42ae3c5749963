/*
 * Supplies and draws the pictures of an owner-drawn icon list. AcquireEditorIcons takes the first
 * frames into the eventIconBitmaps table through kFrames, EditorIconBitmap hands them out, and
 * DrawIconItem expects such a bitmap handle as each item's data. ReleaseEditorIcons must follow a
 * successful acquire, once the items are no longer drawn.
 */
#include "dialogs/icon_combo.h"

#include "controls/event_icon_table.h"
#include "resources/caldesk_ids.h"
#include "winbase/gdi_scoped.h"
#include "winbase/shell_windows.h"

namespace {

IconBitmap LoadFrame(void*, uint16_t resourceId) {
  return LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(resourceId));
}

void DeleteFrame(void*, IconBitmap bitmap) { DeleteObject(static_cast<HBITMAP>(bitmap)); }

constexpr IconBitmapSource kFrames{nullptr, LoadFrame, DeleteFrame};

// Half the spare room goes on each side: a 32-pixel bitmap in a 40-pixel area starts 4 pixels in.
// A null bitmap draws nothing.
void DrawBitmapCentred(HDC dc, const RECT& area, HBITMAP bitmap) {
  BITMAP size{};
  if (!bitmap || !GetObjectA(bitmap, sizeof size, &size)) return;
  ScopedMemoryDC memory(dc);
  if (!memory.get()) return;
  ScopedSelect select(memory.get(), bitmap);
  const int x = area.left + (area.right - area.left - size.bmWidth) / 2;
  const int y = area.top + (area.bottom - area.top - size.bmHeight) / 2;
  BitBlt(dc, x, y, size.bmWidth, size.bmHeight, memory.get(), 0, 0, SRCCOPY);
}

}  // namespace

int AcquireEditorIcons() {
  for (int icon = 0; icon < kEventIconCount; ++icon) {
    // When icon 3 fails, icons 2, 1 and 0 are released and 0 is returned, so the caller must not
    // call ReleaseEditorIcons then.
    if (AcquireEventIcon(icon, 1, kFrames)) continue;
    while (--icon >= 0) ReleaseEventIcon(icon, kFrames);
    return 0;
  }
  return 1;
}

void ReleaseEditorIcons() {
  for (int icon = 0; icon < kEventIconCount; ++icon) ReleaseEventIcon(icon, kFrames);
}

HBITMAP EditorIconBitmap(int icon) {
  return static_cast<HBITMAP>(eventIconBitmaps[EventIconIndex(static_cast<uint32_t>(icon))].frameBitmaps[0]);
}

void MeasureIconItem(MEASUREITEMSTRUCT* item) {
  int height = GetSystemMetrics(SM_CYICON);
  // Loaded just for its size and deleted again, so measuring does not depend on
  // AcquireEditorIcons. A bitmap 32 pixels high gives an item height of 36.
  if (HBITMAP first = LoadBitmapA(ProgramInstance(), MAKEINTRESOURCEA(IDB_EVENT_ICON_NONE))) {
    BITMAP size{};
    if (GetObjectA(first, sizeof size, &size)) height = size.bmHeight;
    DeleteObject(first);
  }
  item->itemHeight = static_cast<UINT>(height + 4);
}

void DrawIconItem(const DRAWITEMSTRUCT* item) {
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  if (item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) {
    // The frame in the window colour wipes out an old focus rectangle on the item's border, so the
    // DrawFocusRect below starts from a plain border.
    HBRUSH background = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FrameRect(item->hDC, &item->rcItem, background ? background : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    if (background) DeleteObject(background);
    // Item -1 stands for an empty list, which has no bitmap to draw.
    if (item->itemID != static_cast<UINT>(-1)) {
      DrawBitmapCentred(item->hDC, item->rcItem, reinterpret_cast<HBITMAP>(item->itemData));
    }
    const bool wantFocus = item->itemAction & ODA_DRAWENTIRE ? selected && focused : selected;
    if (wantFocus) DrawFocusRect(item->hDC, &item->rcItem);
  } else if (item->itemAction & ODA_FOCUS) {
    // DrawFocusRect inverts pixels, so the same call shows the rectangle when focus comes and
    // removes it when focus goes.
    DrawFocusRect(item->hDC, &item->rcItem);
  }
}
