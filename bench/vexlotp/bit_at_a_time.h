#pragma once
// The baseline the decoder is measured against: the same format decoded one bit at a
// time, each prefix code found by walking its lengths bit by bit.
#include <cstddef>
#include <cstdint>
#include <span>

// Decodes input into output; the count written, or -1 on a bad stream.
int64_t ExplodeBitAtATime(std::span<const uint8_t> input, std::span<uint8_t> output);
