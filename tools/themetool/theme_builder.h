#pragma once
// Writing theme files: the header with tag, version and index range, the record table,
// then one packed-DIB record per index.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A packed-DIB record of a packed bitmap: kind 1 as it is, kind 2 with its 4-bit pixels
// (palette indexes 0, 7, 8, 15 only) stored at two bits. 1, or 0 with the problem.
int MakePictureRecord(std::span<const uint8_t> packedDib, int kind, std::vector<uint8_t>& record,
                      std::string& problem);

// The 768-byte header that theme and animation files share: tag of 1-8 characters at
// 4, version of the form "01.00" at 762, zeros elsewhere. 1, or 0 with the problem.
int MakeThemeHeader(const std::string& tag, const std::string& version, std::vector<uint8_t>& file,
                    std::string& problem);

// The theme file of the records for indexes first, first + 1, ...; tag of 1-8
// characters, version of the form "01.00". 1, or 0 with the problem.
int MakeThemeFile(const std::string& tag, const std::string& version, uint32_t first,
                  const std::vector<std::vector<uint8_t>>& records, std::vector<uint8_t>& file,
                  std::string& problem);
