#pragma once
// The implode encoder: writes streams of the implode format that every explode decoder
// reads, choosing among literals and copies by their exact bit cost.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Compresses input with the literal mode (implode::kLiteralModePlain or ...Coded) and
// the dictionary of 1024, 2048 or 4096 bytes into output (replaced). The stream ends with
// the end code. 1, or 0 for a mode or size not of the format.
int Implode(std::span<const uint8_t> input, int literalMode, int dictionarySize,
            std::vector<uint8_t>& output);

// The dictionary bits (4, 5, 6) of a dictionary size, or 0 when it is not one of the three.
int DictionaryBitsOfSize(int dictionarySize);
