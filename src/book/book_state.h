#pragma once
// The book's own state: the seven buttons with their images and what of the view tree
// has been built. Its geometry is bookGeometry (winbase/book_geometry.h).
#include <windows.h>

#include <array>

#include "winbase/book_geometry.h"

struct BookButton {
  HWND window = nullptr;
  HBITMAP up = nullptr;    // raised image
  HBITMAP down = nullptr;  // pressed image
  SIZE image{};            // size of both images
};

struct BookState {
  int tabRowHeight = 0;
  SIZE iconSize{};  // of the base tab bitmap: the Theme tab's frame and the arrows
  std::array<BookButton, kBookButtonCount> buttons{};
  HBITMAP themeFrameUp = nullptr;    // the Theme tab's empty frames, kept for the packs
  HBITMAP themeFrameDown = nullptr;
  WNDPROC buttonClassProc = nullptr;  // the button class's own procedure
  std::array<bool, 5> viewBuilt{};
  bool modeSelected = false;  // SelectMode has run since the book was built
  SIZE outerSize{};           // fixed outer size of the main window
};

extern BookState bookState;
