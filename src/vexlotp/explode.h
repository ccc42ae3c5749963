#pragma once
// The explode decoder: expands an implode stream into a caller's buffer of fixed size,
// never writing past its end.
#include <cstddef>
#include <cstdint>
#include <span>

// How a decode ended.
enum ExplodeStatus : int {
  EXPLODE_END_CODE = 1,     // the stream's end code was read
  EXPLODE_INPUT_END = 2,    // the input ran out between symbols (no end code)
  EXPLODE_TRUNCATED = 3,    // the input ran out inside a symbol
  EXPLODE_BAD_HEADER = -1,  // literal mode or dictionary size not of the format
  EXPLODE_BAD_DISTANCE = -2,  // a copy reaches back before the start of the output
  EXPLODE_OVERFLOW = -3,    // the stream expands to more than the output holds
};

struct ExplodeResult {
  ExplodeStatus status = EXPLODE_BAD_HEADER;
  size_t written = 0;   // bytes of output produced
  size_t consumed = 0;  // bytes of input taken (including the header)
};

// Decodes input into output. 1 when the stream was read to its end (end code, or the
// input running out, also inside a symbol: what was decoded stays), 0 on a bad header,
// a copy from before the output's start or output that would not fit. Bytes of output
// beyond result.written are left as they were.
int Explode(std::span<const uint8_t> input, std::span<uint8_t> output, ExplodeResult& result);

// Explode() into a buffer of exactly size bytes that is zero-filled first: what the
// record readers use, since a record's stream may end short of the size its header gives.
// 1 or 0 as Explode().
int ExplodeZeroFilled(std::span<const uint8_t> input, std::span<uint8_t> output);
