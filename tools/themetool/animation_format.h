#pragma once
// The byte layout of animation files as themetool writes them: the theme file header
// (tag, version), the 34-byte animation header at 768, then the body of a sprite
// animation (objects, steps, pictures, then their compressed bitmap records) or of a
// difference animation (a 120-byte head with the frames' bitmap header and colours, the
// first frame, then one record of patches a frame).
#include <cstddef>
#include <cstdint>

constexpr size_t kAnimHeaderAt = 768;
constexpr size_t kAnimHeaderBytes = 34;
constexpr size_t kAnimBodyAt = kAnimHeaderAt + kAnimHeaderBytes;
constexpr size_t kObjectBytes = 54;
constexpr size_t kStepBytes = 18;
constexpr size_t kPictureBytes = 9;
constexpr size_t kDiffHeadBytes = 120;
constexpr size_t kDiffFrameBytes = 20;
constexpr size_t kPatchHeadBytes = 10;  // 6 bytes the player skips, offset, length

constexpr size_t kMaxCels = 32;
constexpr size_t kMaxStepObjects = 10;
constexpr size_t kMaxObjects = 128;   // step lists name objects in signed bytes
constexpr size_t kMaxPictures = 256;  // cel lists name pictures in bytes
constexpr size_t kMaxField16 = 65535;

// Header flags.
constexpr uint16_t kHeaderBackground = 0x01;
constexpr uint16_t kHeaderDissolveBackground = 0x02;
constexpr uint16_t kHeaderInBox = 0x04;
constexpr uint16_t kHeaderScreen = 0x08;
constexpr uint16_t kHeaderInDialog = 0x10;
constexpr uint16_t kHeaderDiff = 0x20;
constexpr uint16_t kHeaderNoCurtain = 0x80;

// Object flags; bit 0x01 asks for a save-under bitmap.
constexpr uint8_t kObjectWantsSave = 0x01;
constexpr uint8_t kObjectTakePos = 0x04;
constexpr uint8_t kObjectTakeSize = 0x08;
constexpr uint8_t kObjectTakeMove = 0x10;
constexpr uint8_t kObjectTakeSave = 0x20;
constexpr uint8_t kObjectTakeCels = 0x40;
constexpr uint8_t kObjectEraser = 0x80;
constexpr uint8_t kObjectTakeAny = 0x7C;
constexpr uint8_t kDrawDissolve = 0x02;

// Step flags.
constexpr uint16_t kStepContinue = 0x01;
constexpr uint16_t kStepUntilLeft = 0x02;
constexpr uint16_t kStepUntilRight = 0x04;
constexpr uint16_t kStepUntilTop = 0x08;
constexpr uint16_t kStepUntilBottom = 0x10;
constexpr uint16_t kStepUntilAny = 0x1E;

// Picture flags.
constexpr uint8_t kPictureColourKey = 0x01;
constexpr uint8_t kPictureMasked = 0x02;

// Difference animation: body flag of a dissolved first frame, frame flag (byte 9) of a
// dissolved changed area.
constexpr uint16_t kDiffDissolveFirst = 0x0200;
constexpr uint8_t kFrameDissolve = 0x02;
