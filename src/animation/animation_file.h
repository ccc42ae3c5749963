#pragma once
// Animation files: the 768-byte theme file header (the pack's tag at 4, the version at
// 762), the 34-byte AnimationHeader at 768, then the body: a sprite animation (objects,
// steps, pictures and their compressed bitmap records) or a difference animation (a
// first frame and records of patches against the frame before). All integers are
// little-endian.
//
// The reader takes the whole file from memory and checks everything a player will rely
// on before it hands anything out: every count against the file's size and the format's
// limits, every index, every picture record, and every patch of every difference frame
// against the frame buffer. A file that passes can be played without further checks.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "vexlotp/compressed_bitmap.h"

constexpr int64_t kAnimationHeaderOffset = 768;
constexpr size_t kAnimationHeaderSize = 34;
constexpr int64_t kAnimationBodyOffset = kAnimationHeaderOffset + kAnimationHeaderSize;  // 802
constexpr size_t kAnimObjectSize = 54;
constexpr size_t kAnimStepSize = 18;
constexpr size_t kAnimPictureSize = 9;
constexpr size_t kDiffBodyHeaderSize = 120;
constexpr size_t kDiffFrameSize = 20;
constexpr size_t kDiffPatchHeaderSize = 10;  // 6 bytes not read, offset, length

constexpr int kMaxObjectCels = 32;    // entries of an object's cel list
constexpr int kMaxStepObjects = 10;   // objects one step draws
// Step object lists hold signed bytes and cel lists bytes: no file can name more.
constexpr int kMaxAnimObjects = 128;
constexpr int kMaxAnimPictures = 256;
// An animation file is read whole; no show of a pack comes near these.
constexpr size_t kMaxAnimationFileBytes = size_t{16} << 20;
constexpr size_t kMaxAnimationPictureBytes = size_t{64} << 20;  // all pictures expanded

// AnimationHeader flags.
constexpr uint16_t ANF_BACKGROUND = 0x01;  // a background picture follows the sprite pictures
constexpr uint16_t ANF_DISSOLVEBG = 0x02;  // the background is shown by dissolving
constexpr uint16_t ANF_INBOX = 0x04;       // plays in the animation box, clipped to its rectangle
constexpr uint16_t ANF_SCREEN = 0x08;      // draws on the whole screen (screen coordinates)
constexpr uint16_t ANF_INDIALOG = 0x10;    // may play inside the credits dialog
constexpr uint16_t ANF_DIFF = 0x20;        // difference animation
constexpr uint16_t ANF_NOCURTAIN = 0x80;   // the box opens no white curtain

// AnimObject flags (bits 0-1: the save-under state).
constexpr uint8_t AOF_SAVESTATE = 0x03;
constexpr uint8_t AOF_WANTSAVE = 0x01;  // in the file: wants a save-under bitmap
constexpr uint8_t AOF_HASSAVE = 0x02;   // at run time: has one
constexpr uint8_t AOF_TAKEPOS = 0x04;
constexpr uint8_t AOF_TAKESIZE = 0x08;
constexpr uint8_t AOF_TAKEMOVE = 0x10;
constexpr uint8_t AOF_TAKESAVE = 0x20;
constexpr uint8_t AOF_TAKECELS = 0x40;
constexpr uint8_t AOF_ERASER = 0x80;
constexpr uint8_t AOF_TAKEANY = AOF_TAKEPOS | AOF_TAKESIZE | AOF_TAKEMOVE | AOF_TAKESAVE | AOF_TAKECELS;
// Draw flags: bits 0-1 equal to this dissolve the object's pictures in.
constexpr uint8_t AODRAW_MASK = 0x03;
constexpr uint8_t AODRAW_DISSOLVE = 0x02;

// AnimStep flags.
constexpr uint16_t ASF_CONTINUE = 0x01;     // no take-over and no capture at the step's start
constexpr uint16_t ASF_UNTILLEFT = 0x02;    // the duration comes from the first object's motion
constexpr uint16_t ASF_UNTILRIGHT = 0x04;
constexpr uint16_t ASF_UNTILTOP = 0x08;
constexpr uint16_t ASF_UNTILBOTTOM = 0x10;
constexpr uint16_t ASF_UNTILANY = ASF_UNTILLEFT | ASF_UNTILRIGHT | ASF_UNTILTOP | ASF_UNTILBOTTOM;

// AnimPicture flags.
constexpr uint8_t APF_COLORKEY = 0x01;  // the mask is made from the key colour
constexpr uint8_t APF_MASKED = 0x02;    // drawn through a mask

// Difference animation flags.
constexpr uint16_t DAF_DISSOLVEFIRST = 0x0200;  // body flags: the first frame is dissolved in
constexpr uint8_t DFF_DISSOLVE = 0x02;          // frame byte 9: the changed area is dissolved in

struct AnimationHeader {
  uint16_t flags = 0;
  int16_t x = 0;  // the animation rectangle, in the coordinates it plays in
  int16_t y = 0;
  int16_t bgX = 0;  // the background picture, relative to (x, y)
  int16_t bgY = 0;
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t objectCount = 0;
  uint16_t stepCount = 0;  // a difference animation: frames, the first included
  uint16_t pictureCount = 0;
};

// Positions are relative to the header's (x, y). The counters and the save-under are
// the player's.
struct AnimObject {
  int16_t x = 0;
  int16_t y = 0;
  int16_t dx = 0;  // move per tick
  int16_t dy = 0;
  int16_t width = 0;  // set at the start from the first picture shown
  int16_t height = 0;
  int saveUnder = -1;  // the player's save-under bitmap (an index of its own), -1 for none
  uint8_t celCount = 0;
  uint8_t ticksPerCel = 0;
  uint8_t celCountdown = 0;
  uint8_t currentCel = 0;
  uint8_t objectFlags = 0;
  uint8_t drawFlags = 0;
  uint8_t sourceStep = 0;      // where the take-over flags take from: that step's
  uint8_t sourcePosition = 0;  // object list, at this position
  std::array<uint8_t, kMaxObjectCels> cels{};  // picture indexes
};

struct AnimStep {
  uint16_t stepFlags = 0;
  uint16_t duration = 0;  // ticks
  uint16_t period = 0;    // milliseconds a tick
  uint16_t objectCount = 0;
  std::array<int8_t, kMaxStepObjects> objects{};  // object indexes, drawn in this order
};

struct AnimPicture {
  uint8_t pictureFlags = 0;
  uint32_t keyColor = 0;  // 0x00BBGGRR, for APF_COLORKEY
  CompressedBitmap picture;
  CompressedBitmap mask;  // read from the file only for APF_MASKED without APF_COLORKEY
  int hasMaskRecord = 0;
};

// One frame record of a difference animation, with where its stream lies in the file.
struct DiffFrame {
  uint16_t packedLength = 0;
  uint16_t wait = 0;  // extra ticks after this frame
  uint8_t frameFlags = 0;
  uint16_t left = 0;   // the changed area in pixels; rows counted from the bottom row (0)
  uint16_t first = 0;
  uint16_t right = 0;  // exclusive
  uint16_t last = 0;   // exclusive
  uint16_t patchCount = 0;
  size_t streamOffset = 0;  // of the compressed stream, in the file
};

struct DiffBody {
  uint16_t bufferSize = 0;  // bytes of the frame's pixel bits
  uint16_t firstLength = 0;
  uint16_t firstWait = 0;
  uint16_t bodyFlags = 0;
  uint16_t period = 0;
  uint16_t workSize = 0;  // a frame record and its expansion, or the largest stream
  // The frames' BITMAPINFOHEADER followed by the 16-entry colour table.
  std::array<uint8_t, 40 + 64> info{};
  int32_t frameWidth = 0;   // from the header
  int32_t frameHeight = 0;  // rows (always positive)
  size_t stride = 0;        // bytes of one row
  size_t firstOffset = 0;   // of the first frame's stream, in the file
  std::vector<DiffFrame> frames;  // stepCount - 1 records
};

// A file in memory, read and checked.
struct AnimationData {
  AnimationHeader header;
  // Sprite animation.
  std::vector<AnimObject> objects;
  std::vector<AnimStep> steps;
  std::vector<AnimPicture> pictures;
  CompressedBitmap background;  // with ANF_BACKGROUND
  // Difference animation: the body, and the file's bytes the frames' streams lie in.
  DiffBody diff;
  std::vector<uint8_t> file;
};

// How reading a file ended; each failure has its message (the caller reports it).
enum AnimationReadStatus : int {
  ARS_OK = 0,
  ARS_SHORT = 1,          // shorter than the theme file header
  ARS_WRONG_TAG = 2,      // not the current pack's tag
  ARS_TOO_OLD = 3,        // version before the program's
  ARS_TOO_NEW = 4,        // version after the newest the program reads
  ARS_DAMAGED = 5,        // a count, size, index, record or patch out of bounds
  ARS_NO_MEMORY = 6,
};

// The versions an animation file may carry.
constexpr char kAnimationOldestVersion[] = "01.00";
constexpr char kAnimationNewestVersion[] = "01.10";

// Reads the file in bytes (which it keeps in data.file for a difference animation) and
// checks it for the pack whose animation tag is tag (compared over nine bytes, ASCII
// letters without regard to case; a shorter tag is padded with NULs). ARS_OK with data
// filled, or the failure with data empty.
AnimationReadStatus ReadAnimationFile(std::vector<uint8_t> bytes, const char* tag, AnimationData& data);

// The message identifier of a failure (0 for ARS_OK).
uint16_t AnimationReadMessage(AnimationReadStatus status);

// Applies the patches of one expanded difference frame (patchCount patches of the form
// above in expanded) to bits. 1, or 0 when a patch reaches past expanded or past bits
// (bits is then unchanged by that patch and the ones after it).
int ApplyDiffPatches(std::span<const uint8_t> expanded, int patchCount, std::span<uint8_t> bits);
