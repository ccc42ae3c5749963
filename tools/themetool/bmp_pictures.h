#pragma once
// .bmp files as themetool reads and writes them: a 14-byte file header, then a packed
// bitmap (header, colour table, pixels).
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Takes the packed bitmap out of a .bmp file of 4 or 8 bits a pixel, uncompressed. 1, or
// 0 with what is wrong in problem.
int PackedDibFromBmp(std::span<const uint8_t> file, std::vector<uint8_t>& packed, std::string& problem);

// The pixel area of a packed 4-bit bitmap at two bits a pixel, for a kind 2 record: each
// pair of pixel bytes becomes one byte. 1, or 0 when a pixel is not one of the palette
// indexes 0, 7, 8 and 15.
int PackGrayPixels(std::span<const uint8_t> pixels, std::vector<uint8_t>& packed);

// A .bmp file holding a packed bitmap whose pixels start at bitsOffset.
std::vector<uint8_t> BmpFromPackedDib(std::span<const uint8_t> packed, size_t bitsOffset);
