#pragma once
// The book's own state: its geometry in pixels, the seven buttons with their images,
// the book shell's brushes and what of the view tree has been built.
#include <windows.h>

#include <array>

#include "shell/book_geometry.h"

struct BookButton {
  HWND window = nullptr;
  HBITMAP up = nullptr;    // raised image
  HBITMAP down = nullptr;  // pressed image
  SIZE image{};            // size of both images
};

struct BookState {
  BookGeometry geometry;
  int tabRowHeight = 0;
  SIZE iconSize{};  // of the base tab bitmap: the Theme tab's frame and the arrows
  std::array<BookButton, kBookButtonCount> buttons{};
  HBITMAP themeFrameUp = nullptr;    // the Theme tab's empty frames, kept for the packs
  HBITMAP themeFrameDown = nullptr;
  WNDPROC buttonClassProc = nullptr;  // the button class's own procedure
  HBRUSH coverBrush = nullptr;
  HBRUSH pageBrush = nullptr;
  bool shellClassRegistered = false;
  std::array<bool, 5> viewBuilt{};
  bool modeSelected = false;  // SelectMode has run since the book was built
  SIZE outerSize{};           // fixed outer size of the main window
};

extern BookState bookState;

// The geometry the views place themselves by.
inline const BookGeometry& BookMetrics() { return bookState.geometry; }
