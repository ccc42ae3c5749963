#pragma once
// The Event Editor's owner-drawn icon list: one item per event icon, drawn from the
// icon's first frame, which the editor holds while it is open.
#include <windows.h>

// Takes a share of every icon's first frame. 1, or 0 with nothing held and
// MSG_INSUFFICIENT_MEMORY pending.
int AcquireEditorIcons();
void ReleaseEditorIcons();
// The first frame of an icon (null when not loaded).
HBITMAP EditorIconBitmap(int icon);

// Item height: bitmap 2000 and 4 pixels, or the system's icon height and 4.
void MeasureIconItem(MEASUREITEMSTRUCT* item);
void DrawIconItem(const DRAWITEMSTRUCT* item);
