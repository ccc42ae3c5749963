/*
 * Draws the raised and pressed pictures of a button with GDI, in the system colours current at the
 * time of the call. The three public functions differ only in the icon drawer they hand to
 * MakeImagePair, which makes both bitmaps, draws a frame into each and calls the drawer at that
 * image's offset. Both images go through the caller's one memory context, so clipping, brush
 * origin and the selected bitmap must be put back between uses.
 */
#include "book/button_images.h"

#include <initializer_list>

#include "winbase/dialog_units.h"
#include "winbase/gdi_scoped.h"
#include "winbase/screen_bitmap.h"

namespace {

// The pressed icon sits 2 pixels further right and down. With w = 32 the image is 40 wide: the
// raised icon covers columns 4 to 35, the pressed one 6 to 37, still inside the outline at 39.
constexpr int kUpOffset = 4, kDownOffset = 6;

// Needs at least one point. LineTo leaves out its end pixel, so the last point of a path lies one
// step beyond the last pixel drawn.
void Line(HDC dc, std::initializer_list<POINT> points) {
  auto it = points.begin();
  MoveToEx(dc, it->x, it->y, nullptr);
  for (++it; it != points.end(); ++it) LineTo(dc, it->x, it->y);
}

HBRUSH FaceBrush() { return CreateSolidBrush(GetSysColor(COLOR_BTNFACE)); }

// The frame over the whole of a (w + 8) x (h + 8) image.
void DrawFrame(HDC dc, int w, int h, bool pressed) {
  const RECT all{0, 0, w + 8, h + 8};
  ScopedGdiObject<HBRUSH> face(FaceBrush());
  FillRect(dc, &all, face.get() ? face.get() : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ScopedGdiObject<HBRUSH> outline(CreateSolidBrush(GetSysColor(COLOR_WINDOWFRAME)));
  FrameRect(dc, &all, outline.get() ? outline.get() : static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  ScopedGdiObject<HPEN> shadow(CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
  if (pressed) {
    ScopedSelect pen(dc, shadow.get());
    Line(dc, {{1, h + 7}, {1, 1}, {w + 7, 1}});
  } else {
    {
      // The shadow runs up the right side to y = 1, as the end at y = 0 is not drawn; the white
      // line below stops at x = w + 5 and so leaves that corner shaded.
      ScopedSelect pen(dc, shadow.get());
      Line(dc, {{1, h + 6}, {w + 6, h + 6}, {w + 6, 0}});
      Line(dc, {{2, h + 5}, {w + 5, h + 5}, {w + 5, 1}});
    }
    ScopedSelect pen(dc, GetStockObject(WHITE_PEN));
    Line(dc, {{1, h + 5}, {1, 1}, {w + 6, 1}});
    Line(dc, {{2, h + 4}, {2, 2}, {w + 5, 2}});
  }
}

// The arrow in the w x h square at (o, o), as it would be drawn in a bitmap of its own and
// copied there: clipped to the square, with the face brush's pattern starting at its corner.
void DrawArrow(HDC dc, int w, int h, bool right, int o) {
  POINT oldOrigin{};
  SetBrushOrgEx(dc, o, o, &oldOrigin);
  IntersectClipRect(dc, o, o, o + w, o + h);
  const RECT all{o, o, o + w, o + h};
  {
    ScopedGdiObject<HBRUSH> face(FaceBrush());
    FillRect(dc, &all, face.get() ? face.get() : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  const int a = DlgTenthsToPixels(25, AXIS_HORIZONTAL);
  const int b = DlgTenthsToPixels(25, AXIS_VERTICAL);
  // A solid brush may be dithered on a palette display while a pen is not; the nearest real colour
  // keeps fill and outline alike.
  const COLORREF blue = GetNearestColor(dc, RGB(0, 0, 128));
  ScopedGdiObject<HBRUSH> fill(CreateSolidBrush(blue));
  ScopedGdiObject<HPEN> outline(CreatePen(PS_SOLID, 1, blue));
  {
    ScopedSelect brush(dc, fill.get());
    ScopedSelect pen(dc, outline.get());
    // With w = h = 32, a = b = 4 and o = 4 the right arrow is (8,8), (32,20), (8,32).
    const POINT rightArrow[] = {{o + a, o + b}, {o + w - a, o + h / 2}, {o + a, o + h - b}};
    const POINT leftArrow[] = {{o + w - a, o + b}, {o + w - a, o + h - b}, {o + a, o + h / 2}};
    Polygon(dc, right ? rightArrow : leftArrow, 3);
  }
  if (right) {
    {
      ScopedSelect pen(dc, GetStockObject(BLACK_PEN));
      Line(dc, {{o + a, o + h - b}, {o + a, o + b - 1}});
    }
    ScopedSelect pen(dc, GetStockObject(WHITE_PEN));
    Line(dc, {{o + w - a, o + h / 2}, {o + a - 1, o + h - b + 1}});
  } else {
    {
      ScopedSelect pen(dc, GetStockObject(BLACK_PEN));
      Line(dc, {{o + a, o + h / 2}, {o + w - a, o + b}});
    }
    ScopedSelect pen(dc, GetStockObject(WHITE_PEN));
    Line(dc, {{o + w - a, o + b}, {o + w - a, o + h - b + 1}});
  }
  // The clip belongs to the context, not the bitmap: left in place, it would cut the pressed frame
  // and icon drawn next.
  SelectClipRgn(dc, nullptr);
  SetBrushOrgEx(dc, oldOrigin.x, oldOrigin.y, nullptr);
}

// Both images of an icon of that size: drawIcon(dc, offset) draws the icon on the frame.
// The memory context holds the raised image, then the pressed one, then its own again.
template <typename DrawIcon>
int MakeImagePair(const ButtonCanvas& canvas, SIZE icon, HBITMAP* up, HBITMAP* down, DrawIcon drawIcon) {
  const int w = icon.cx, h = icon.cy;
  if (w <= 0 || h <= 0 || !canvas.memory) return 0;
  ScopedGdiObject<HBITMAP> upImage(CreateScreenFormatBitmap(canvas.screen, canvas.plainBits, w + 8, h + 8));
  ScopedGdiObject<HBITMAP> downImage(CreateScreenFormatBitmap(canvas.screen, canvas.plainBits, w + 8, h + 8));
  if (!upImage.get() || !downImage.get()) return 0;
  HDC dc = canvas.memory;
  const HGDIOBJ own = SelectObject(dc, upImage.get());
  if (!own) return 0;
  DrawFrame(dc, w, h, false);
  drawIcon(dc, kUpOffset);
  const bool pressedSelected = SelectObject(dc, downImage.get()) != nullptr;
  if (pressedSelected) {
    DrawFrame(dc, w, h, true);
    drawIcon(dc, kDownOffset);
  }
  // Runs whether or not the second selection worked, because GDI cannot delete a bitmap that is
  // still selected. The outputs are written only after this, so a failure leaves them untouched.
  SelectObject(dc, own);
  if (!pressedSelected) return 0;
  *up = upImage.release();
  *down = downImage.release();
  return 1;
}

}  // namespace

int MakeButtonFrames(const ButtonCanvas& canvas, SIZE icon, HBITMAP* up, HBITMAP* down) {
  return MakeImagePair(canvas, icon, up, down, [](HDC, int) {});
}

int MakePictureImages(const ButtonCanvas& canvas, const BitmapResource& picture, HBITMAP* up, HBITMAP* down) {
  if (!picture.info || !picture.bits) return 0;
  const SIZE size = picture.size;
  return MakeImagePair(canvas, size, up, down, [&](HDC dc, int o) { SetBitmapResourceBits(dc, o, o, picture); });
}

int MakeArrowImages(const ButtonCanvas& canvas, SIZE icon, bool right, HBITMAP* up, HBITMAP* down) {
  return MakeImagePair(canvas, icon, up, down,
                       [&](HDC dc, int o) { DrawArrow(dc, icon.cx, icon.cy, right, o); });
}
