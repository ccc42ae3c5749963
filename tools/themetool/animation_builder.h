#pragma once
// Writing animation files from a read description: sprite animations with their
// tables and compressed bitmap records, difference animations with their first frame
// and one record of patches against the frame before for every further frame.
#include <cstdint>
#include <string>
#include <vector>

#include "animation_description.h"

// The whole file for the pack's animation tag (1-8 characters) and version ("01.00").
// 1, or 0 with the problem ("SOURCE:LINE: ..." where a line of the description is to
// blame, such as a picture too large for a record).
int BuildAnimationFile(const AnimationDescription& description, const std::string& tag, const std::string& version,
                       std::vector<uint8_t>& file, std::string& problem);

// The patches that turn the pixel bits before into after (of equal size): runs of
// changed bytes, two runs joined when the bytes between them cost less than a patch's
// head. Each patch is its head (6 zero bytes, 16-bit offset, 16-bit length) and its
// bytes; count receives the number of patches.
std::vector<uint8_t> MakePatches(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                 uint16_t& count);
