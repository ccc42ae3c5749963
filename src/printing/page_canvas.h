#pragma once
// What a printed sheet is drawn with: the seven fonts and four pens of a job, their
// metrics on the device, and the drawing operations the page layouts need. The program
// draws on a device context; the tests record what a layout asks for.
#include <array>
#include <cstdint>

// Fonts, by nominal height in 11200ths of the page height.
enum PrintFont : int {
  FONT_150,
  FONT_200,
  FONT_200_BOLD,
  FONT_250,
  FONT_250_BOLD,
  FONT_325,
  FONT_400,
  PRINT_FONT_COUNT
};

struct PrintFontSpec {
  int nominalHeight;
  int weight;
};
constexpr std::array<PrintFontSpec, PRINT_FONT_COUNT> kPrintFonts = {{
    {150, 400}, {200, 400}, {200, 700}, {250, 400}, {250, 700}, {325, 400}, {400, 400}}};

// Pens, all black.
enum PrintPen : int {
  PEN_HAIRLINE,  // solid, one device pixel
  PEN_THIN,      // solid, thinWidth
  PEN_RULE,      // solid, ruleWidth
  PEN_FRAME,     // inside frame, ruleWidth
  PRINT_PEN_COUNT
};

// Text alignment, with the numbers of the device's own flags so that they pass through.
constexpr int PTA_LEFT = 0;
constexpr int PTA_RIGHT = 2;
constexpr int PTA_CENTER = 6;
constexpr int PTA_TOP = 0;
constexpr int PTA_BASELINE = 24;

// One font's metrics as the device reports them once it is selected, in logical units.
struct PrintFontMetrics {
  int32_t height = 0;           // hN: cell height
  int32_t internalLeading = 0;  // ilN
  int32_t aveCharWidth = 0;     // aveN
  int32_t maxCharWidth = 0;     // maxN
};

// Everything a layout measures once per sheet.
struct SheetMetrics {
  std::array<PrintFontMetrics, PRINT_FONT_COUNT> font{};
  int32_t a7 = 0, e = 0;    // Font150: width of "22" and the time separator, of "22"
  int32_t a7b = 0, eb = 0;  // the same in Font200Bold
  int32_t R = 25, R2 = 12, T = 20, T2 = 10;  // rule and thin widths and halves
  int32_t topY = 0, bottomY = 10000;         // the body the layouts fill
  int orientation = 1;
  const PrintFontMetrics& operator[](PrintFont f) const { return font[f]; }
};

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  virtual void Font(PrintFont font) = 0;
  virtual void Pen(PrintPen pen) = 0;
  virtual void Align(int flags) = 0;
  virtual void Opaque(bool opaque) = 0;
  // The selected font's metrics.
  virtual PrintFontMetrics Metrics() = 0;
  // Width of the first count bytes of text in the selected font.
  virtual int32_t Width(const char* text, int count) = 0;
  virtual void Text(int32_t x, int32_t y, const char* text, int count) = 0;
  virtual void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) = 0;
  // An outline; the inside is not filled.
  virtual void Rect(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Save and Restore bracket every change of font, pen, alignment, background and clip.
  virtual void Save() = 0;
  virtual void Restore() = 0;
  // Clips to the rectangle (logical units) until the matching Restore; a nested clip
  // replaces the outer one rather than narrowing it.
  virtual void Clip(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
  // Word-wrapped notes: the height they need in the width, and drawing them in a box.
  virtual int32_t NotesHeight(const char* text, int32_t width) = 0;
  virtual void Notes(int32_t left, int32_t top, int32_t right, int32_t bottom, const char* text) = 0;
};
