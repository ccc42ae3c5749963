/*
 * Assembles theme files in memory from bitmaps that are already packed. Each bitmap is compressed
 * into a record with a small head in front, and the records are then appended behind a header and
 * a table of their offsets. The functions return 0 at the first problem, when the output vector
 * may already be partly filled.
 */
#include "theme_builder.h"

#include <cctype>

#include "bmp_pictures.h"
#include "vexlotp/dib_layout.h"
#include "vexlotp/implode.h"
#include "vexlotp/implode_codes.h"
#include "vexlotp/little_endian.h"
#include "vexlotp/packed_dib.h"
#include "vexlotp/theme_file.h"

int MakePictureRecord(std::span<const uint8_t> packedDib, int kind, std::vector<uint8_t>& record,
                      std::string& problem) {
  const DibFields f = ReadDibFields(packedDib.data());
  DibLayout layout;
  if (packedDib.size() < kBitmapInfoHeaderSize || !DibLayoutOf(f, layout)) {
    problem = "bad bitmap header";
    return 0;
  }
  const size_t bits = kBitmapInfoHeaderSize + 4 * layout.colors;
  std::vector<uint8_t> payload(packedDib.begin(), packedDib.end());
  if (kind == PDK_GRAY2) {
    if (f.bitCount != 4) {
      problem = "not a 4-bit bitmap (a 4-level gray picture must be)";
      return 0;
    }
    std::vector<uint8_t> gray;
    if (!PackGrayPixels(packedDib.subspan(bits, layout.pixelBytes), gray)) {
      problem = "not a 4-level gray picture (palette indexes 0, 7, 8 and 15 only)";
      return 0;
    }
    // Only the pixels are swapped for their two-bit form; the header and colour table still
    // describe a 4-bit bitmap.
    payload.resize(bits);
    payload.insert(payload.end(), gray.begin(), gray.end());
  }
  std::vector<uint8_t> stream;
  Implode(payload, implode::kLiteralModePlain, 4096, stream);
  record.assign(kPackedDibHeadSize, 0);
  WriteLe16(record.data(), static_cast<uint16_t>(kind));
  WriteLe32(record.data() + 2, static_cast<uint32_t>(stream.size()));
  // The expanded size is that of the 4-bit bitmap even for kind 2. With 16 colours and 8 pixel
  // bytes it is 112, though the compressed payload holds 104 + 4 = 108 bytes.
  WriteLe32(record.data() + 6, static_cast<uint32_t>(packedDib.size()));
  record.insert(record.end(), stream.begin(), stream.end());
  return 1;
}

int MakeThemeHeader(const std::string& tag, const std::string& version, std::vector<uint8_t>& file,
                    std::string& problem) {
  if (tag.empty() || tag.size() > 8) {
    problem = "bad tag \"" + tag + "\" (1 to 8 characters)";
    return 0;
  }
  // The length is tested first so that the indexing stays in range, and the casts are there
  // because isdigit is undefined for negative char values.
  const bool versionOk = version.size() == 5 && std::isdigit(static_cast<unsigned char>(version[0])) &&
                         std::isdigit(static_cast<unsigned char>(version[1])) && version[2] == '.' &&
                         std::isdigit(static_cast<unsigned char>(version[3])) &&
                         std::isdigit(static_cast<unsigned char>(version[4]));
  if (!versionOk) {
    problem = "bad version \"" + version + "\" (two digits, a point, two digits)";
    return 0;
  }
  file.assign(static_cast<size_t>(kThemeHeaderSize), 0);
  for (size_t k = 0; k < tag.size(); ++k) file[kThemeTagOffset + k] = static_cast<uint8_t>(tag[k]);
  for (size_t k = 0; k < version.size(); ++k) file[kThemeVersionOffset + k] = static_cast<uint8_t>(version[k]);
  return 1;
}

int MakeThemeFile(const std::string& tag, const std::string& version, uint32_t first,
                  const std::vector<std::vector<uint8_t>>& records, std::vector<uint8_t>& file,
                  std::string& problem) {
  if (!MakeThemeHeader(tag, version, file, problem)) return 0;
  // An empty list is caught first, as size() - 1 would wrap. The last index must fit in 32 bits:
  // first = 4294967295 leaves room for exactly one record.
  if (records.empty() || records.size() - 1 > 0xFFFFFFFFull - first) {
    problem = "the indexes do not fit in 32 bits";
    return 0;
  }
  // The whole table is reserved before any record is appended, so that the file's current size is
  // the offset of the next record in the loop below.
  file.resize(static_cast<size_t>(kThemeTableOffset) + 4 * records.size(), 0);
  WriteLe32(file.data() + kThemeRangeOffset, first);
  WriteLe32(file.data() + kThemeRangeOffset + 4, first + static_cast<uint32_t>(records.size() - 1));
  for (size_t k = 0; k < records.size(); ++k) {
    if (file.size() > 0xFFFFFFFFu) {
      problem = "the file would pass 4 GiB";
      return 0;
    }
    WriteLe32(file.data() + kThemeTableOffset + 4 * k, static_cast<uint32_t>(file.size()));
    file.insert(file.end(), records[k].begin(), records[k].end());
  }
  return 1;
}
