/*
 * Finds the data file for a date through the profile and opens it only if its header fits. The
 * date and display class give an ordered list of keys, and the first with a value supplies the
 * path. Opening then compares the tag and version in a fixed-size header, and hands back either a
 * checked handle or INVALID_HANDLE_VALUE, the value that stands for "no file" here.
 */
#include "mirthly2/data_file.h"

#include <array>
#include <cstring>

#include "mirthly2/cartoon_calendar.h"
#include "mirthly2/mirthly2_ids.h"
#include "mirthly2/pack_state.h"
#include "vexlo/vexlo.h"

namespace {

// The contract versions of the data files this program reads, oldest and newest.
constexpr char kOldestData[] = "01.00";
constexpr char kNewestData[] = "01.00";
constexpr size_t kHeaderSize = 768;
constexpr size_t kTagOffset = 4;
constexpr size_t kTagSize = 9;
constexpr size_t kVersionOffset = 762;

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(length > 0 ? length : 0), L'\0');
  // A failed conversion gives an empty string, like empty input.
  if (length > 0)
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Utf8(const wchar_t* text) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  // The count includes the terminator, so 1 means empty text and 0 a failure.
  if (bytes <= 1) return {};
  std::string out(static_cast<size_t>(bytes - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), bytes, nullptr, nullptr);
  return out;
}

}  // namespace

std::wstring DataFilePath(const CalendarDate& date) {
  const char* profile = UTILGETSTRING(513);
  if (!profile) return {};
  const std::wstring profileWide = Wide(profile);
  const std::wstring section = Wide(pack.sectionName.data());
  const std::string stem = PackString(MIRTHLY_STRING_WEEKLY_STEM);
  const char* month = UTILGETSTRING(560 + date.month);
  const mirthly::KeyList keys =
      mirthly::DataFileKeys(date, UTILDISPLAYCLASS(), stem.empty() ? nullptr : stem.c_str(), month);
  for (int k = 0; k < keys.count; ++k) {
    std::array<wchar_t, 144> value{};
    GetPrivateProfileStringW(section.c_str(), Wide(keys.keys[k]).c_str(), L"", value.data(),
                             static_cast<DWORD>(value.size()), profileWide.c_str());
    // The search ends at the first key with a value; later keys are not tried if that file turns
    // out not to open.
    if (value[0]) return Wide(mirthly::ResolveDataPath(Utf8(value.data()), profile));
  }
  return {};
}

int OpenDataFile(const std::wstring& path, const std::string& tag, HANDLE& file) {
  file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  std::array<char, kHeaderSize> header{};
  DWORD got = 0;
  std::array<char, kTagSize> wanted{};
  // The array starts zeroed and its last byte is never written, so at most eight characters of the
  // tag count. The comparison covers all nine bytes, so a shorter tag matches only if the header
  // pads it with zeros.
  std::strncpy(wanted.data(), tag.c_str(), wanted.size() - 1);
  std::array<char, 6> version{};
  bool good = ReadFile(file, header.data(), kHeaderSize, &got, nullptr) && got == kHeaderSize &&
              !tag.empty() && std::memcmp(header.data() + kTagOffset, wanted.data(), kTagSize) == 0;
  if (good) {
    // The six version bytes are the last of the header: 762 + 6 = 768.
    std::memcpy(version.data(), header.data() + kVersionOffset, version.size());
    good = !UTILVERSION(version.data(), 2, kOldestData) && !UTILVERSION(version.data(), 6, kNewestData);
  }
  if (!good) CloseDataFile(file);
  return good ? 1 : 0;
}

// Resetting the handle makes a second call harmless and lets callers test whether a file is open.
void CloseDataFile(HANDLE& file) {
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  file = INVALID_HANDLE_VALUE;
}
