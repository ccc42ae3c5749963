/*
 * Lets printing tests check a layout by its drawing calls, which become entries in plain vectors
 * that the test reads afterwards. The setters change a current state, and the drawing calls copy
 * the parts they need into their entry, so a font, pen or clip must be set before the drawing it
 * should affect. Save and Restore stack that state. The fixture opens and frees the event store
 * around a test, and the date helpers turn one-based dates into the calendar's own forms.
 */
#pragma once
// A canvas that records what a layout draws, with fonts of simple metrics: a font of
// cell height h has internal leading h / 5, average width h / 2 and maximum width h,
// and every character is as wide as the average.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "events/event_editing.h"
#include "events/event_record.h"
#include "events/event_store.h"
#include "printing/page_canvas.h"

struct ClipBox {
  int32_t left = -1000000, top = -1000000, right = 1000000, bottom = 1000000;
  bool operator==(const ClipBox&) const = default;
};

struct DrawnText {
  int32_t x, y;
  std::string text;
  PrintFont font;
  int align;
  bool opaque;
  ClipBox clip;
};

struct DrawnLine {
  int32_t x0, y0, x1, y1;
  PrintPen pen;
  bool Horizontal() const { return y0 == y1; }
  bool Vertical() const { return x0 == x1; }
};

struct DrawnRect {
  int32_t left, top, right, bottom;
  PrintPen pen;
};

class RecordingCanvas : public PageCanvas {
 public:
  explicit RecordingCanvas(int32_t scale = 1) {
    for (int f = 0; f < PRINT_FONT_COUNT; ++f) heights[f] = kPrintFonts[f].nominalHeight * scale;
  }
  // Read at the time of the call, so a test may change one font's height after construction.
  std::array<int32_t, PRINT_FONT_COUNT> heights{};
  std::vector<DrawnText> texts;
  std::vector<DrawnLine> lines;
  std::vector<DrawnRect> rects;
  std::vector<ClipBox> clips;
  int depth = 0;
  int measured = 0;
  int32_t notesHeight = 0;  // what NotesHeight answers

  void Font(PrintFont font) override { state_.font = font; }
  void Pen(PrintPen pen) override { state_.pen = pen; }
  void Align(int flags) override { state_.align = flags; }
  void Opaque(bool opaque) override { state_.opaque = opaque; }
  PrintFontMetrics Metrics() override {
    // Integer division: a height of 15 gives 3, 7 and 15, and four characters then measure 28 in
    // Width, not 30.
    const int32_t h = heights[state_.font];
    return {h, h / 5, h / 2, h};
  }
  int32_t Width(const char* text, int count) override {
    ++measured;
    return count * (heights[state_.font] / 2);
  }
  // Takes exactly count characters, so the text needs no terminator there.
  void Text(int32_t x, int32_t y, const char* text, int count) override {
    texts.push_back({x, y, std::string(text, static_cast<size_t>(count)), state_.font, state_.align,
                     state_.opaque, state_.clip});
  }
  void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1) override { lines.push_back({x0, y0, x1, y1, state_.pen}); }
  void Rect(int32_t l, int32_t t, int32_t r, int32_t b) override { rects.push_back({l, t, r, b, state_.pen}); }
  void Save() override {
    stack_.push_back(state_);
    ++depth;
  }
  void Restore() override {
    // An unmatched Restore changes nothing, so depth stays at 0 instead of going negative.
    if (stack_.empty()) return;
    state_ = stack_.back();
    stack_.pop_back();
    --depth;
  }
  // Replaces the current box without intersecting it; Restore brings the former one back, while
  // clips keeps the history.
  void Clip(int32_t l, int32_t t, int32_t r, int32_t b) override {
    state_.clip = {l, t, r, b};
    clips.push_back(state_.clip);
  }
  int32_t NotesHeight(const char*, int32_t) override { return notesHeight; }
  // Stored among the texts under a "[notes]" prefix, which a search with TextsEqual must include;
  // the right and bottom edges are dropped.
  void Notes(int32_t l, int32_t t, int32_t r, int32_t b, const char* text) override {
    texts.push_back({l, t, std::string("[notes]") + text, state_.font, state_.align, state_.opaque, state_.clip});
  }

  std::vector<DrawnText> TextsEqual(const std::string& text) const {
    std::vector<DrawnText> found;
    for (const DrawnText& t : texts)
      if (t.text == text) found.push_back(t);
    return found;
  }
  int CountLines(PrintPen pen) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [pen](const DrawnLine& l) { return l.pen == pen; }));
  }

 private:
  struct State {
    PrintFont font = FONT_150;
    PrintPen pen = PEN_HAIRLINE;
    int align = 0;
    bool opaque = true;
    ClipBox clip;
  };
  State state_;
  std::vector<State> stack_;
};

// The event store with a few one-time events, emptied after each test.
class PrintStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(InitEventStore(), 1); }
  void TearDown() override { FreeEventStore(); }
  static void Add(DayNumber day, int hour, int minute, const std::string& text) {
    std::array<uint8_t, kRecordBufferSize> r{};
    // Fields not set here stay 0 from the cleared buffer, and text beyond kMaxTextLength is cut.
    r[REC_HOUR] = static_cast<uint8_t>(hour);
    r[REC_MINUTE] = static_cast<uint8_t>(minute);
    std::memcpy(r.data() + kRecurringHeadSize, text.data(), std::min(text.size(), kMaxTextLength));
    ASSERT_GE(AddEvent(day, r.data()), 0);
  }
};

inline DayNumber Day(int year, int month, int day) {
  // CalendarDate counts days and months from 0, so 1 March is passed as day 0, month 2.
  CalendarDate date{static_cast<int16_t>(day - 1), static_cast<int16_t>(month - 1), static_cast<int16_t>(year), 0};
  return DateToDayNumber(&date);
}

inline CalendarDate Date(int year, int month, int day) {
  CalendarDate date{};
  DayNumberToDate(Day(year, month, day), &date);
  return date;
}
