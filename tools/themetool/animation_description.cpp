/*
 * Turns the text of an animation description into a filled AnimationDescription, or into one
 * message with the source, the line and what is wrong. ReadAnimationDescription cuts the text into
 * lines and words and gives those with words to DescriptionReader, which picks a handler by the
 * first word. The handlers share the description being built and append to its lists, so a picture
 * must stand above the objects that show it and an object above the steps that draw it. What an
 * object takes from a step is resolved by Finish, after the last line. The first failure ends the
 * reading.
 */
#include "animation_description.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <map>

#include "animation_format.h"
#include "vexlotp/dib_layout.h"
#include "vexlotp/little_endian.h"

namespace {

// One line cut into words; a word in double quotes may hold spaces, and a word that
// begins with '#' starts a comment.
struct Line {
  // Counted from 1 for lines of the text, which lets the description's line fields use 0 for "not
  // seen yet".
  int number = 0;
  std::vector<std::string> words;
};

// Returns 0 only for an unclosed quote, and then problem has no source or line yet; the caller
// puts them in front. A line that is blank or only a comment succeeds with no words.
int SplitLine(std::string_view text, Line& line, std::string& problem) {
  size_t k = 0;
  while (k < text.size()) {
    const char c = text[k];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++k;
    } else if (c == '#') {
      // Reached only at the start of a word, so a#b stays one word and a quoted "#1.bmp" is a file
      // name, not a comment.
      break;
    } else {
      std::string word;
      while (k < text.size() && text[k] != ' ' && text[k] != '\t' && text[k] != '\r') {
        // Quotes may open in the middle of a word: the quoted text is joined to what stands around
        // it, so at="3, 4" becomes the one word at=3, 4. An empty pair of quotes adds nothing but
        // still yields a word.
        if (text[k] == '"') {
          const size_t close = text.find('"', k + 1);
          if (close == std::string_view::npos) {
            problem = "a quote that is not closed";
            return 0;
          }
          word.append(text.substr(k + 1, close - k - 1));
          k = close + 1;
        } else {
          word += text[k++];
        }
      }
      line.words.push_back(word);
    }
  }
  return 1;
}

// Keeps empty parts: "a,,b" gives three and an empty text gives one empty part. Callers thus see a
// stray comma as an empty name or number and refuse it, and the result has at least one element.
std::vector<std::string> SplitList(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// Leaves value untouched on failure, so a caller's default survives.
int ParseInteger(const std::string& text, long low, long high, long& value) {
  if (text.empty() || text.size() > 12) return 0;
  // strtol reports overflow only through errno and does not clear it on success, so an old error
  // has to be wiped first.
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  // A character left at end means that the text was not a number throughout: "12x" stops at x, and
  // "-" converts nothing and leaves end at the minus sign.
  if (errno || *end || v < low || v > high) return 0;
  value = v;
  return 1;
}

std::string Range(long low, long high) { return std::to_string(low) + " to " + std::to_string(high); }

// Reads the words of one line after its keyword.
class Reader {
 public:
  // Keeps references only, so the description, the line and the problem text must outlive the
  // Reader; callers build it beside a local Line.
  Reader(const AnimationDescription& d, const Line& line, std::string& problem)
      : description_(d), line_(line), problem_(problem) {}

  // Returns 0, the failure value of the handlers, so that they can report and leave in one
  // statement: return r.Fail(...).
  int Fail(const std::string& what) {
    problem_ = description_.source + ":" + std::to_string(line_.number) + ": " + what;
    return 0;
  }

  int Integer(const std::string& field, const std::string& text, long low, long high, long& value) {
    if (ParseInteger(text, low, high, value)) return 1;
    return Fail(field + " takes a whole number from " + Range(low, high) + ", not \"" + text + "\"");
  }

  // "A,B" into two signed 16-bit numbers.
  int Pair(const std::string& field, const std::string& text, int16_t& a, int16_t& b) {
    // Both halves are parsed into longs before a and b are written, so a bad second number does
    // not leave a half-changed pair.
    const std::vector<std::string> parts = SplitList(text, ',');
    long first = 0, second = 0;
    if (parts.size() != 2 || !ParseInteger(parts[0], -32768, 32767, first) ||
        !ParseInteger(parts[1], -32768, 32767, second))
      return Fail(field + " takes two numbers X,Y from -32768 to 32767, not \"" + text + "\"");
    a = static_cast<int16_t>(first);
    b = static_cast<int16_t>(second);
    return 1;
  }

  // "R,G,B" into a Windows colour value.
  int Colour(const std::string& field, const std::string& text, uint32_t& colour) {
    const std::vector<std::string> parts = SplitList(text, ',');
    long rgb[3] = {};
    if (parts.size() != 3) return Fail(field + " takes a colour R,G,B (0 to 255 each), not \"" + text + "\"");
    for (int k = 0; k < 3; ++k)
      if (!ParseInteger(parts[k], 0, 255, rgb[k]))
        return Fail(field + " takes a colour R,G,B (0 to 255 each), not \"" + text + "\"");
    // Red goes into the low byte, the order that PaletteColour also returns, so the two can be
    // compared directly. "255,128,0" gives 255 + 128 * 256 = 33023, or 0x0080FF.
    colour = static_cast<uint32_t>(rgb[0] | rgb[1] << 8 | rgb[2] << 16);
    return 1;
  }

  // Splits "key=value" words after the first `fixed` ones; words without '=' are flags.
  int Options(size_t fixed, std::map<std::string, std::string>& values, std::vector<std::string>& flags,
              std::initializer_list<const char*> valueKeys, std::initializer_list<const char*> flagWords) {
    // Word 0 is the keyword and the next `fixed` words are names or files that the handler reads
    // itself. Skipping them lets a file name contain '='. The handler must have checked the word
    // count before it uses those words.
    for (size_t k = 1 + fixed; k < line_.words.size(); ++k) {
      const std::string& w = line_.words[k];
      // Only the first '=' separates, so a value may hold more of them; "=x" has an empty key and
      // is refused as unknown.
      const size_t eq = w.find('=');
      if (eq != std::string::npos) {
        const std::string key = w.substr(0, eq);
        if (std::find_if(valueKeys.begin(), valueKeys.end(), [&](const char* v) { return key == v; }) ==
            valueKeys.end())
          return Fail("unknown setting \"" + key + "\" for " + line_.words[0]);
        // Checked before the assignment, which would otherwise let the second value silently
        // replace the first.
        if (values.count(key)) return Fail(key + " is given twice");
        values[key] = w.substr(eq + 1);
      } else {
        if (std::find_if(flagWords.begin(), flagWords.end(), [&](const char* v) { return w == v; }) ==
            flagWords.end())
          return Fail("unknown word \"" + w + "\" for " + line_.words[0]);
        if (std::find(flags.begin(), flags.end(), w) != flags.end()) return Fail(w + " is given twice");
        flags.push_back(w);
      }
    }
    return 1;
  }

 private:
  const AnimationDescription& description_;
  const Line& line_;
  std::string& problem_;
};

bool Has(const std::vector<std::string>& flags, const char* word) {
  return std::find(flags.begin(), flags.end(), word) != flags.end();
}

// Names are kept free of commas, colons and '=' because lists are split at commas and
// from=STEP:OBJECT at the colon; a wider set of characters would make those ambiguous.
int IsName(const std::string& name) {
  if (name.empty() || name.size() > 40) return 0;
  // The cast matters: isalnum is undefined for negative values, and a plain char above 127 may be
  // negative.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return 0;
  return 1;
}

// Position of the named item, or -1. Define refuses a second item of the same name, so at most one
// can match. The positions serve as references between the lists, which is why items are only
// appended and not reordered.
template <typename Item>
int IndexOf(const std::vector<Item>& items, const std::string& name) {
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].name == name) return static_cast<int>(k);
  return -1;
}

// The colour of a palette index.
uint32_t PaletteColour(const DescribedBitmap& b, size_t index) {
  // A colour table entry is four bytes, blue first, then green, red and an unused one. Swapping
  // the ends gives 0x00BBGGRR, the form of Reader::Colour.
  const uint8_t* q = b.dib.data() + kBitmapInfoHeaderSize + 4 * index;
  return static_cast<uint32_t>(q[2] | q[1] << 8 | q[0] << 16);
}

// The palette index of one pixel. Here row counts in storage order, so row 0 of a bottom-up bitmap
// is the lowest line of the picture; x must be below the width and row below Rows(b).
unsigned PixelIndex(const DescribedBitmap& b, int x, int row) {
  const uint8_t* p = b.dib.data() + b.bitsOffset + b.stride * static_cast<size_t>(row);
  switch (b.bitCount) {
    // The leftmost pixel is the highest bit: x = 10 lies in byte 1 and is shifted down by 5.
    case 1: return (p[x / 8] >> (7 - x % 8)) & 1;
    // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both read byte 2,
    // the first from the upper four bits.
    case 4: return (p[x / 2] >> (x % 2 ? 0 : 4)) & 15;
    default: return p[x];
  }
}

// The stored height is negative for a top-down bitmap; loops and sizes need the count without the
// sign.
int Rows(const DescribedBitmap& b) { return b.height < 0 ? -b.height : b.height; }

// A one-bit bitmap of the picture's size whose bits are set where see(x, row) holds,
// rows in the picture's order.
template <typename See>
std::vector<uint8_t> MaskBitmap(const DescribedBitmap& picture, See see) {
  // Bitmap rows are padded to whole 32-bit units: a width of 32 gives 4 bytes and a width of 33
  // gives 8.
  const size_t stride = (static_cast<size_t>(picture.width) + 31) / 32 * 4;
  const int rows = Rows(picture);
  // The 8 bytes after the header are the two colour table entries. The zero fill also supplies
  // colour 0, the cleared mask bits and the header fields that are not written below, such as the
  // compression.
  std::vector<uint8_t> dib(kBitmapInfoHeaderSize + 8 + stride * rows, 0);
  WriteLe32(&dib[0], kBitmapInfoHeaderSize);
  WriteLe32(&dib[4], static_cast<uint32_t>(picture.width));
  // The height keeps its sign, so the mask is read in the same row order as the picture and row
  // numbers can be carried over unchanged.
  WriteLe32(&dib[8], static_cast<uint32_t>(picture.height));
  WriteLe16(&dib[12], 1);
  WriteLe16(&dib[14], 1);
  WriteLe32(&dib[20], static_cast<uint32_t>(stride * rows));
  WriteLe32(&dib[24], 2835);
  WriteLe32(&dib[28], 2835);
  WriteLe32(&dib[32], 2);
  // Colour 0 black, colour 1 white.
  dib[kBitmapInfoHeaderSize + 4] = dib[kBitmapInfoHeaderSize + 5] = dib[kBitmapInfoHeaderSize + 6] = 255;
  // The mask bits follow the highest-bit-first order that PixelIndex reads: x = 10 sets 0x20 in
  // byte 1 of its row.
  uint8_t* bits = dib.data() + kBitmapInfoHeaderSize + 8;
  for (int row = 0; row < rows; ++row)
    for (int x = 0; x < picture.width; ++x)
      if (see(x, row)) bits[stride * row + x / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
  return dib;
}

// Looks at the colour table only, so a colour that is listed but used by no pixel also counts as
// present.
int HasColour(const DescribedBitmap& b, uint32_t colour) {
  for (size_t k = 0; k < b.colors; ++k)
    if (PaletteColour(b, k) == colour) return 1;
  return 0;
}

// The reverse of Reader::Colour, so a message shows the colour as it is typed: 0x0080FF becomes
// 255,128,0.
std::string ColourText(uint32_t c) {
  return std::to_string(c & 255) + "," + std::to_string(c >> 8 & 255) + "," + std::to_string(c >> 16 & 255);
}

// Builds the description line by line. ReadLine must have taken the lines in order before Finish
// is called, and after a 0 from either one the description is incomplete. It holds references to
// the loader, the description and the problem text, which must outlive it.
class DescriptionReader {
 public:
  DescriptionReader(const BitmapLoader& load, AnimationDescription& d, std::string& problem)
      : load_(load), d_(d), problem_(problem) {}

  // The line must have at least one word, since the first is read unchecked; the caller skips
  // empty ones.
  int ReadLine(const Line& line) {
    Reader r(d_, line, problem_);
    const std::string& key = line.words[0];
    // The kind has to be known first because it decides which of the later keywords are allowed.
    // Until the animation line is read, kind is 0 and other keywords stop here.
    if (d_.kind == 0 && key != "animation") return r.Fail("the description must begin with \"animation sprite\" or \"animation diff\"");
    if (key == "animation") return Animation(r, line);
    if (key == "flags") return Flags(r, line);
    if (key == "rect") return Rect(r, line);
    if (key == "background" || key == "picture" || key == "object" || key == "step") {
      if (d_.kind != DESCRIBED_SPRITE) return r.Fail(key + " belongs to a sprite animation, this one is \"diff\"");
      if (key == "background") return Background(r, line);
      if (key == "picture") return Picture(r, line);
      if (key == "object") return Object(r, line);
      return Step(r, line);
    }
    if (key == "period" || key == "frame") {
      if (d_.kind != DESCRIBED_DIFF) return r.Fail(key + " belongs to a difference animation, this one is \"sprite\"");
      if (key == "period") return Period(r, line);
      return Frame(r, line);
    }
    return r.Fail("unknown keyword \"" + key + "\"");
  }

  // Checks that need the whole description: names used before they were defined, the
  // take-over sources, the motion that ends an "until" step.
  int Finish() {
    // An empty Line that carries only a number gives the Reader a place to report. Problems of the
    // whole description point at the last line with words, while those of one object or step point
    // at its own definition.
    Line end;
    end.number = lastLine_;
    Reader r(d_, end, problem_);
    if (d_.kind == 0) return r.Fail("empty description (it must begin with \"animation sprite\" or \"animation diff\")");
    if (!d_.rectLine) return r.Fail("no rect line (rect X Y WIDTH HEIGHT)");
    if (d_.kind == DESCRIBED_DIFF) return FinishDiff(r);
    if (d_.steps.empty()) return r.Fail("no step (a sprite animation needs at least one)");
    for (DescribedObject& o : d_.objects) {
      Line at;
      at.number = o.line;
      Reader ro(d_, at, problem_);
      // Done here and not in Object because a step can draw only objects defined above it, so an
      // object that takes from a later step names something that does not exist yet when its line
      // is read.
      if (o.objectFlags & kObjectTakeAny) {
        const int step = IndexOf(d_.steps, o.fromStep);
        if (step < 0) return ro.Fail("from= names step \"" + o.fromStep + "\", which is not defined");
        const DescribedStep& s = d_.steps[static_cast<size_t>(step)];
        const int object = IndexOf(d_.objects, o.fromObject);
        // The position is that in the step's drawing list, not in the list of objects: if the step
        // draws objects 4, 2 and 7, taking from object 2 stores 1. When the object is listed more
        // than once, the last place is kept. An unknown object has index -1 and ends in the same
        // message as one the step does not draw.
        int position = -1;
        for (size_t k = 0; k < s.objects.size(); ++k)
          if (s.objects[k] == object) position = static_cast<int>(k);
        if (position < 0)
          return ro.Fail("from= names object \"" + o.fromObject + "\", which step \"" + o.fromStep + "\" does not draw");
        o.sourceStep = static_cast<uint8_t>(step);
        o.sourcePosition = static_cast<uint8_t>(position);
      }
    }
    for (const DescribedStep& s : d_.steps) {
      if (!(s.stepFlags & kStepUntilAny)) continue;
      Line at;
      at.number = s.line;
      Reader rs(d_, at, problem_);
      if (s.objects.empty()) return rs.Fail("until= needs an object in the step: its first object's motion ends it");
      // The motion is that of the first object in drawing order, so reordering objects= can change
      // whether the step passes.
      const DescribedObject& o = d_.objects[static_cast<size_t>(s.objects[0])];
      if (o.objectFlags & kObjectTakeMove) continue;  // its motion is known only when it plays
      const struct {
        uint16_t flag;
        bool moves;
        const char* what;
      } checks[] = {{kStepUntilLeft, o.dx < 0, "left needs a move to the left (dx below 0)"},
                    {kStepUntilRight, o.dx > 0, "right needs a move to the right (dx above 0)"},
                    {kStepUntilTop, o.dy < 0, "top needs a move upward (dy below 0)"},
                    {kStepUntilBottom, o.dy > 0, "bottom needs a move downward (dy above 0)"}};
      // Each direction named must fit the motion: until=right,bottom with move=2,0 fails on
      // bottom. Opposite directions such as left,right cannot both hold, so they pass only when
      // the first object takes its move from another one.
      for (const auto& c : checks)
        if ((s.stepFlags & c.flag) && !c.moves)
          return rs.Fail(std::string("until=") + c.what + " of the step's first object \"" + o.name +
                         "\"; without it the step would run for 32767 ticks");
    }
    return 1;
  }

  // Set by ReadAnimationDescription before each ReadLine call; Finish uses it for messages that
  // have no better line to show.
  int lastLine_ = 0;

 private:
  int Animation(Reader& r, const Line& line) {
    // ReadLine lets a second animation line through to here, where the kind already set gives it
    // away.
    if (d_.kind != 0) return r.Fail("animation is given twice");
    if (line.words.size() != 2 || (line.words[1] != "sprite" && line.words[1] != "diff"))
      return r.Fail("animation takes \"sprite\" or \"diff\"");
    d_.kind = line.words[1] == "sprite" ? DESCRIBED_SPRITE : DESCRIBED_DIFF;
    // The difference bit follows from the kind, which is why Flags refuses "diff" as a word.
    if (d_.kind == DESCRIBED_DIFF) d_.flags |= kHeaderDiff;
    return 1;
  }

  // Adds to the bits that the animation and background lines set, so the order of the flags and
  // background lines does not matter.
  int Flags(Reader& r, const Line& line) {
    if (flagsLine_) return r.Fail("flags is given twice (the first on line " + std::to_string(flagsLine_) + ")");
    flagsLine_ = line.number;
    static constexpr struct {
      const char* word;
      uint16_t flag;
    } kWords[] = {{"inbox", kHeaderInBox}, {"screen", kHeaderScreen}, {"indialog", kHeaderInDialog},
                  {"nocurtain", kHeaderNoCurtain}};
    for (size_t k = 1; k < line.words.size(); ++k) {
      const std::string& w = line.words[k];
      // Zero stands for "not found", so the entries of kWords need flags other than zero.
      uint16_t flag = 0;
      for (const auto& entry : kWords)
        if (w == entry.word) flag = entry.flag;
      // These words get a message of their own, since calling them unknown would hide that another
      // line sets the bit.
      if (w == "background" || w == "dissolvebg" || w == "diff")
        return r.Fail("flag \"" + w + "\" is not written by hand: it follows from the " +
                      (w == "diff" ? "\"animation diff\" line" : "background line"));
      if (!flag) return r.Fail("unknown flag \"" + w + "\" (inbox, screen, indialog, nocurtain)");
      if (d_.flags & flag) return r.Fail("flag \"" + w + "\" is given twice");
      d_.flags |= flag;
    }
    return 1;
  }

  int Rect(Reader& r, const Line& line) {
    if (d_.rectLine) return r.Fail("rect is given twice");
    if (line.words.size() != 5) return r.Fail("rect takes X Y WIDTH HEIGHT");
    long v[4];
    // The ranges make the casts below lossless. Width and height start at 1, so an empty rectangle
    // is refused, while X and Y may be negative.
    if (!r.Integer("rect X", line.words[1], -32768, 32767, v[0]) ||
        !r.Integer("rect Y", line.words[2], -32768, 32767, v[1]) ||
        !r.Integer("rect WIDTH", line.words[3], 1, 32767, v[2]) ||
        !r.Integer("rect HEIGHT", line.words[4], 1, 32767, v[3]))
      return 0;
    d_.x = static_cast<int16_t>(v[0]);
    d_.y = static_cast<int16_t>(v[1]);
    d_.width = static_cast<uint16_t>(v[2]);
    d_.height = static_cast<uint16_t>(v[3]);
    // Doubles as the mark that a rect was read, for the test above and in Finish, and as the line
    // that FinishDiff reports when the frames do not fit.
    d_.rectLine = line.number;
    return 1;
  }

  // The loader's reason carries no position, so it is given the path here and the source and line
  // by Fail. The path is passed on as it was written.
  int Load(Reader& r, const std::string& path, DescribedBitmap& bitmap) {
    std::string why;
    if (!load_(path, bitmap, why)) return r.Fail(path + ": " + why);
    return 1;
  }

  int Background(Reader& r, const Line& line) {
    if (d_.backgroundLine) return r.Fail("background is given twice");
    if (line.words.size() < 2) return r.Fail("background takes a FILE.bmp");
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    if (!r.Options(1, values, flags, {"at"}, {"dissolve"})) return 0;
    // Without at= the position keeps its default of 0,0.
    if (values.count("at") && !r.Pair("at", values["at"], d_.bgX, d_.bgY)) return 0;
    if (!Load(r, line.words[1], d_.background)) return 0;
    // Set only once the bitmap is loaded, so the background bit implies that there is a background
    // to write.
    d_.flags |= kHeaderBackground;
    if (Has(flags, "dissolve")) d_.flags |= kHeaderDissolveBackground;
    d_.backgroundLine = line.number;
    return 1;
  }

  // taken is the result of IndexOf: -1 when the name is free, otherwise the position of the item
  // that already has it.
  int NewName(Reader& r, const std::string& name, int taken) {
    if (!IsName(name)) return r.Fail("\"" + name + "\" is not a name (letters, digits, _ and -, at most 40)");
    if (taken >= 0) return r.Fail("\"" + name + "\" is defined twice");
    return 1;
  }

  // A definition's name (its second word) and line, when the name is a new one and the
  // list has room for one more of `most`; what names the kind in the message, and why
  // says what sets the limit.
  template <typename T>
  int Define(Reader& r, const Line& line, const std::vector<T>& list, size_t most, const char* what, const char* why,
             T& item) {
    // The caller must have checked that there is a second word. The item is filled but not
    // appended; the caller does that after its own checks, so a failed line adds nothing to the
    // list.
    item.name = line.words[1];
    item.line = line.number;
    if (!NewName(r, item.name, IndexOf(list, item.name))) return 0;
    // Comparing for equality is enough because the lists grow by one item at a time.
    if (list.size() == most) return r.Fail("more than " + std::to_string(most) + " " + what + why);
    return 1;
  }

  int Picture(Reader& r, const Line& line) {
    if (line.words.size() < 3) return r.Fail("picture takes NAME FILE.bmp");
    DescribedPicture p;
    if (!Define(r, line, d_.pictures, kMaxPictures, "pictures", " (a cel names one in a byte)", p)) return 0;
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    if (!r.Options(2, values, flags, {"key", "mask"}, {})) return 0;
    if (values.count("key") && values.count("mask")) return r.Fail("key= and mask= exclude each other");
    if (!Load(r, line.words[2], p.bitmap)) return 0;
    if (values.count("key")) {
      if (!r.Colour("key", values["key"], p.keyColor)) return 0;
      // A key colour missing from the table would match no pixel and leave the picture without
      // see-through parts, so it is reported as a mistake.
      if (!HasColour(p.bitmap, p.keyColor))
        return r.Fail("key colour " + ColourText(p.keyColor) + " is not in the colour table of " + line.words[2]);
      p.pictureFlags = kPictureMasked | kPictureColourKey;
    } else if (values.count("mask")) {
      const std::string& m = values["mask"];
      p.pictureFlags = kPictureMasked;
      // The first character decides: a digit means a colour R,G,B, anything else the file of a
      // mask bitmap. A mask file therefore cannot be given by a name that starts with a digit.
      if (!m.empty() && std::isdigit(static_cast<unsigned char>(m[0]))) {
        uint32_t colour = 0;
        if (!r.Colour("mask", m, colour)) return 0;
        if (!HasColour(p.bitmap, colour))
          return r.Fail("mask colour " + ColourText(colour) + " is not in the colour table of " + line.words[2]);
        const DescribedBitmap& b = p.bitmap;
        // Pixels are compared by colour and not by index, so if the table lists the colour twice,
        // both entries become see-through.
        p.maskDib = MaskBitmap(b, [&](int x, int row) { return PaletteColour(b, PixelIndex(b, x, row)) == colour; });
      } else {
        DescribedBitmap mask;
        if (!Load(r, m, mask)) return 0;
        // The heights are compared with their signs, so a top-down mask does not go with a
        // bottom-up picture even at the same size. The mask is read below with the picture's row
        // numbers, and a different row order would turn it upside down.
        if (mask.width != p.bitmap.width || mask.height != p.bitmap.height)
          return r.Fail(m + ": the mask is " + std::to_string(mask.width) + " x " + std::to_string(mask.height) +
                        ", the picture " + std::to_string(p.bitmap.width) + " x " + std::to_string(p.bitmap.height));
        // Goes through the colour table first and scans the pixels only for an entry that is
        // neither black nor white, so a 16-colour file that uses just those two is accepted.
        for (size_t k = 0; k < mask.colors; ++k) {
          const uint32_t c = PaletteColour(mask, k);
          if (c == 0 || c == 0xFFFFFF) continue;
          // Only colours that a pixel uses count.
          for (int row = 0; row < Rows(mask); ++row)
            for (int x = 0; x < mask.width; ++x)
              if (PixelIndex(mask, x, row) == k)
                return r.Fail(m + ": a mask is black (the picture shows) and white (see-through); pixel (" +
                              std::to_string(x) + ", " + std::to_string(mask.height < 0 ? row : Rows(mask) - 1 - row) +
                              ") is " + ColourText(c));
        }
        // Black and white are the only colours left in use here, so "not black" means white, and
        // those pixels set the see-through bit.
        p.maskDib = MaskBitmap(p.bitmap, [&](int x, int row) { return PaletteColour(mask, PixelIndex(mask, x, row)) != 0; });
      }
    }
    // The position in this list is the number that cels store for the picture.
    d_.pictures.push_back(std::move(p));
    return 1;
  }

  int Object(Reader& r, const Line& line) {
    if (line.words.size() < 2) return r.Fail("object takes a NAME");
    DescribedObject o;
    if (!Define(r, line, d_.objects, kMaxObjects, "objects", " (a step names one in a signed byte)", o)) return 0;
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    if (!r.Options(1, values, flags, {"at", "move", "cels", "every", "take", "from"},
                   {"save", "dissolve", "eraser"}))
      return 0;
    if (values.count("at") && !r.Pair("at", values["at"], o.x, o.y)) return 0;
    if (values.count("move") && !r.Pair("move", values["move"], o.dx, o.dy)) return 0;
    if (values.count("cels")) {
      // The order of the names is kept and a picture may appear more than once. An empty part, as
      // in cels=a,,b, matches no picture and is refused.
      for (const std::string& name : SplitList(values["cels"], ',')) {
        const int index = IndexOf(d_.pictures, name);
        if (index < 0) return r.Fail("cels= names picture \"" + name + "\", which is not defined above");
        if (o.cels.size() == kMaxCels) return r.Fail("more than " + std::to_string(kMaxCels) + " cels");
        o.cels.push_back(static_cast<uint8_t>(index));
      }
    }
    if (values.count("every")) {
      long every = 0;
      // The limit of 255 is that of the byte the value is stored in, and 0 is refused because a
      // cel needs at least one tick.
      if (!r.Integer("every", values["every"], 1, 255, every)) return 0;
      o.ticksPerCel = static_cast<uint8_t>(every);
    }
    if (Has(flags, "save")) o.objectFlags |= kObjectWantsSave;
    if (Has(flags, "eraser")) o.objectFlags |= kObjectEraser;
    if (Has(flags, "dissolve")) o.drawFlags = kDrawDissolve;
    if (values.count("take")) {
      static constexpr struct {
        const char* word;
        uint8_t flag;
      } kTakes[] = {{"pos", kObjectTakePos}, {"size", kObjectTakeSize}, {"move", kObjectTakeMove},
                    {"save", kObjectTakeSave}, {"cels", kObjectTakeCels}};
      for (const std::string& w : SplitList(values["take"], ',')) {
        uint8_t flag = 0;
        for (const auto& entry : kTakes)
          if (w == entry.word) flag = entry.flag;
        if (!flag) return r.Fail("take= takes pos, size, move, save and cels, not \"" + w + "\"");
        o.objectFlags |= flag;
      }
      // take= and from= are accepted only together: one says what to take over and the other from
      // where. Finish relies on both names being there when a take flag is set.
      if (!values.count("from")) return r.Fail("take= needs from=STEP:OBJECT, the object to take from");
      // Names cannot hold a colon, so a valid value has exactly two parts. Only their form is
      // checked here; whether the step exists and draws the object is left to Finish.
      const std::vector<std::string> from = SplitList(values["from"], ':');
      if (from.size() != 2 || from[0].empty() || from[1].empty())
        return r.Fail("from= takes STEP:OBJECT, not \"" + values["from"] + "\"");
      o.fromStep = from[0];
      o.fromObject = from[1];
    } else if (values.count("from")) {
      return r.Fail("from= without take= (say what to take)");
    }
    if ((o.objectFlags & kObjectTakeCels) && !o.cels.empty()) return r.Fail("cels= and take=cels exclude each other");
    // An eraser may go without cels, unlike other objects, because it shows no picture of its own;
    // it needs the saved area and its size instead.
    if (o.objectFlags & kObjectEraser) {
      if (!(o.objectFlags & kObjectTakeSave) || !(o.objectFlags & kObjectTakeSize))
        return r.Fail("an eraser puts back another object's save-under: it needs take=save,size (and pos)");
    } else if (o.cels.empty() && !(o.objectFlags & kObjectTakeCels)) {
      return r.Fail("object \"" + o.name + "\" has no cels (cels=PICTURE,... or take=cels)");
    }
    // An object without cels of its own, an eraser or one with take=cels, keeps width and height
    // at 0 here.
    if (!o.cels.empty()) {
      // The player sets the size from the first picture shown; written here as well.
      const DescribedBitmap& b = d_.pictures[o.cels[0]].bitmap;
      o.width = static_cast<int16_t>(b.width);
      o.height = static_cast<int16_t>(Rows(b));
    }
    d_.objects.push_back(std::move(o));
    return 1;
  }

  // A step ends either after ticks= or by the motion of its first object with until=, and exactly
  // one of them must be given. Whether the motion suits the directions is checked in Finish.
  int Step(Reader& r, const Line& line) {
    if (line.words.size() < 2) return r.Fail("step takes a NAME");
    DescribedStep s;
    if (!Define(r, line, d_.steps, 65535, "steps", "", s)) return 0;
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    if (!r.Options(1, values, flags, {"ticks", "period", "objects", "until"}, {"continue"})) return 0;
    long v = 0;
    if (values.count("until")) {
      if (values.count("ticks")) return r.Fail("ticks= and until= exclude each other: the motion gives the duration");
      static constexpr struct {
        const char* word;
        uint16_t flag;
      } kUntil[] = {{"left", kStepUntilLeft}, {"right", kStepUntilRight}, {"top", kStepUntilTop},
                    {"bottom", kStepUntilBottom}};
      for (const std::string& w : SplitList(values["until"], ',')) {
        uint16_t flag = 0;
        for (const auto& entry : kUntil)
          if (w == entry.word) flag = entry.flag;
        if (!flag) return r.Fail("until= takes left, right, top and bottom, not \"" + w + "\"");
        // Directions are combined, so until=right,bottom sets both bits.
        s.stepFlags |= flag;
      }
      s.duration = 1;
    } else {
      if (!values.count("ticks")) return r.Fail("step needs ticks=N (or until=, to end by the motion)");
      if (!r.Integer("ticks", values["ticks"], 1, 65535, v)) return 0;
      s.duration = static_cast<uint16_t>(v);
    }
    // The default for a step without period=. It is separate from the period of a difference
    // animation, which has its own default and its own line.
    s.period = 50;
    if (values.count("period")) {
      if (!r.Integer("period", values["period"], 1, 65535, v)) return 0;
      s.period = static_cast<uint16_t>(v);
    }
    if (Has(flags, "continue")) s.stepFlags |= kStepContinue;
    if (values.count("objects")) {
      // The order of the names is the drawing order, and the first object has a second role with
      // until=: its motion ends the step.
      for (const std::string& name : SplitList(values["objects"], ',')) {
        const int index = IndexOf(d_.objects, name);
        if (index < 0) return r.Fail("objects= names object \"" + name + "\", which is not defined above");
        if (s.objects.size() == kMaxStepObjects)
          return r.Fail("more than " + std::to_string(kMaxStepObjects) + " objects in one step");
        s.objects.push_back(static_cast<int8_t>(index));
      }
    }
    d_.steps.push_back(std::move(s));
    return 1;
  }

  // The line is optional: without it the description keeps the default it was created with. The
  // line number is kept only to detect a second period line.
  int Period(Reader& r, const Line& line) {
    if (periodLine_) return r.Fail("period is given twice");
    long v = 0;
    if (line.words.size() != 2) return r.Fail("period takes MILLISECONDS");
    if (!r.Integer("period", line.words[1], 1, 65535, v)) return 0;
    d_.period = static_cast<uint16_t>(v);
    periodLine_ = line.number;
    return 1;
  }

  int Frame(Reader& r, const Line& line) {
    if (line.words.size() < 2) return r.Fail("frame takes a FILE.bmp");
    if (d_.frames.size() == 65535) return r.Fail("more than 65535 frames");
    DescribedFrame f;
    f.line = line.number;
    std::map<std::string, std::string> values;
    std::vector<std::string> flags;
    if (!r.Options(1, values, flags, {"wait"}, {"dissolve"})) return 0;
    long v = 0;
    if (values.count("wait")) {
      // Unlike the tick counts and periods, a wait may be 0, which is also the value when wait= is
      // left out.
      if (!r.Integer("wait", values["wait"], 0, 65535, v)) return 0;
      f.wait = static_cast<uint16_t>(v);
    }
    f.dissolve = Has(flags, "dissolve");
    if (!Load(r, line.words[1], f.bitmap)) return 0;
    const DescribedBitmap& b = f.bitmap;
    // These checks come after the load because the format is known only from the file. A top-down
    // frame is refused, so the heights compared from here on are positive.
    if (b.bitCount != 4) return r.Fail(line.words[1] + ": a frame must have 4 bits a pixel (16 colours)");
    if (b.height < 0) return r.Fail(line.words[1] + ": a frame must be stored bottom-up");
    // The first frame sets the size and the colours, and later ones are measured against it, so a
    // message about a mismatch appears at the later frame even when the first is the odd one.
    if (!d_.frames.empty()) {
      const DescribedBitmap& first = d_.frames[0].bitmap;
      if (b.width != first.width || b.height != first.height)
        return r.Fail(line.words[1] + ": the frame is " + std::to_string(b.width) + " x " + std::to_string(b.height) +
                      ", the first frame " + std::to_string(first.width) + " x " + std::to_string(first.height));
      // A table shorter than 16 colours counts as filled up with black: one with 10 entries equals
      // one with 16 whose last six are black.
      for (size_t k = 0; k < 16; ++k)
        if ((k < b.colors ? PaletteColour(b, k) : 0) != (k < first.colors ? PaletteColour(first, k) : 0))
          return r.Fail(line.words[1] + ": colour " + std::to_string(k) + " differs from the first frame's (the frames share one colour table)");
    }
    d_.frames.push_back(std::move(f));
    return 1;
  }

  int FinishDiff(Reader& r) {
    if (d_.frames.empty()) return r.Fail("no frame (a difference animation needs at least one)");
    const DescribedBitmap& first = d_.frames[0].bitmap;
    // Frame has already matched the other frames to the first, so comparing this one with the rect
    // covers them all. The rect line may come after the frames, which is why the test waits until
    // the end.
    if (first.width != d_.width || first.height != d_.height) {
      Line at;
      at.number = d_.rectLine;
      Reader rr(d_, at, problem_);
      return rr.Fail("rect is " + std::to_string(d_.width) + " x " + std::to_string(d_.height) + ", the frames " +
                     std::to_string(first.width) + " x " + std::to_string(first.height));
    }
    return 1;
  }

  const BitmapLoader& load_;
  AnimationDescription& d_;
  std::string& problem_;
  int flagsLine_ = 0;
  int periodLine_ = 0;
};

}  // namespace

// Takes the bytes by value and moves them into bitmap at the very end, so a failure leaves bitmap
// as it was.
int DescribeBitmap(std::vector<uint8_t> dib, DescribedBitmap& bitmap, std::string& problem) {
  DibFields f = ReadDibFields(dib.data());
  DibLayout layout;
  if (dib.size() < kBitmapInfoHeaderSize || !DibLayoutOf(f, layout) || f.bitCount > 8) {
    problem = "bad bitmap header";
    return 0;
  }
  // Bytes beyond the pixels are accepted and kept; only too few are refused.
  if (dib.size() < kBitmapInfoHeaderSize + 4 * layout.colors + layout.pixelBytes) {
    problem = "truncated bitmap";
    return 0;
  }
  bitmap.width = f.width;
  bitmap.height = f.height;
  bitmap.bitCount = f.bitCount;
  bitmap.colors = layout.colors;
  // The pixels follow the header and the colour table directly: with 16 colours they start at 40 +
  // 4 * 16 = 104.
  bitmap.bitsOffset = kBitmapInfoHeaderSize + 4 * layout.colors;
  bitmap.stride = layout.stride;
  bitmap.dib = std::move(dib);
  return 1;
}

// Clears the description first, so nothing from an earlier reading is left in it. On failure it
// holds what was read up to the bad line and should not be used.
int ReadAnimationDescription(std::string_view text, const std::string& source, const BitmapLoader& load,
                             AnimationDescription& description, std::string& problem) {
  description = {};
  description.source = source;
  DescriptionReader reader(load, description, problem);
  int number = 0;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack a newline; end is then the text's size and the loop stops after it. A
    // carriage return before the newline is dropped by SplitLine as blank space.
    if (end == std::string_view::npos) end = text.size();
    ++number;
    Line line;
    line.number = number;
    if (!SplitLine(text.substr(start, end - start), line, problem)) {
      // SplitLine knows no position, so it is added here; messages from ReadLine and Finish
      // already carry theirs.
      problem = source + ":" + std::to_string(number) + ": " + problem;
      return 0;
    }
    start = end + 1;
    if (line.words.empty()) continue;
    // Set before the line is read and only for lines with words, so trailing comments and blank
    // lines do not move the place where Finish reports.
    reader.lastLine_ = number;
    if (!reader.ReadLine(line)) return 0;
  }
  if (!reader.lastLine_) reader.lastLine_ = number ? number : 1;
  return reader.Finish();
}
