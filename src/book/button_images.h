#pragma once
// The raised and pressed images of the book's buttons. An image is a frame round an icon
// of w x h: (w + 8) x (h + 8), button face, outline and lit and shaded edges, with the icon
// at (4, 4) raised and at (6, 6) pressed. Each image is drawn straight into its own bitmap
// and every bitmap is selected once: under Wine each selection of a bitmap, and each bitmap
// the driver makes, asks the display driver whether the screen has changed.
#include <windows.h>

#include "winbase/bitmap_resource.h"

// The display context the images are made for, the depth to make them in (PlainBitmapBits
// of screen) and a memory context compatible with screen that they are drawn in.
struct ButtonCanvas {
  HDC screen;
  int plainBits;
  HDC memory;
};

// The empty frames for an icon of that size (the Theme tab's). 1 when both are made.
int MakeButtonFrames(const ButtonCanvas& canvas, SIZE icon, HBITMAP* up, HBITMAP* down);
// The frames with picture in them (a mode tab's). 1 when both are made.
int MakePictureImages(const ButtonCanvas& canvas, const BitmapResource& picture, HBITMAP* up, HBITMAP* down);
// The frames with an arrow of the icon size in them: a dark blue triangle with a lit and a
// shaded edge, pointing right or left. 1 when both are made.
int MakeArrowImages(const ButtonCanvas& canvas, SIZE icon, bool right, HBITMAP* up, HBITMAP* down);
