// vexlotp.dll through its exports: the ordinals, the registry of programs, the theme file
// services on a real file handle, bitmaps made from compressed records, and decoding
// that never writes past the output area.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "vexlotp/implode.h"
#include "vexlotp/little_endian.h"
#include "vexlotp/vexlotp.h"

namespace {

// Compresses bytes with Implode, so each test knows exactly what decoding must give back: the
// vector it passed in.
std::vector<uint8_t> Stream(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> s;
  Implode(bytes, 0, 4096, s);
  return s;
}

// A file in the temporary folder with the given bytes, open for reading.
class TempFile {
 public:
  // GetTempFileNameW with 0 both picks a free name and creates the file, so CREATE_ALWAYS then
  // truncates it. The bytes go in through a separate write handle, closed before the file is
  // reopened, so the handle under test is read-only and starts at position 0. An empty vector
  // leaves an empty file.
  explicit TempFile(const std::vector<uint8_t>& bytes) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    GetTempFileNameW(folder, L"vtp", 0, path_);
    HANDLE w = CreateFileW(path_, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (!bytes.empty()) WriteFile(w, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(w);
    handle = CreateFileW(path_, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  // The handle must go first: it was opened without delete sharing, so DeleteFileW would fail
  // while it is open.
  ~TempFile() {
    CloseHandle(handle);
    DeleteFileW(path_);
  }
  // A move by zero from the current position changes nothing but reports where the pointer stands.
  int64_t Position() const {
    LARGE_INTEGER zero{}, now;
    SetFilePointerEx(handle, zero, &now, FILE_CURRENT);
    return now.QuadPart;
  }
  void Seek(int64_t at) const {
    LARGE_INTEGER to;
    to.QuadPart = at;
    SetFilePointerEx(handle, to, nullptr, FILE_BEGIN);
  }
  HANDLE handle;

 private:
  wchar_t path_[MAX_PATH];
};

TEST(SupportLibrary, ExportsByOrdinal) {
  // Finds the library only if it is already loaded in this process, and adds no reference that
  // would have to be released.
  HMODULE module = GetModuleHandleW(L"vexlotp.dll");
  ASSERT_NE(module, nullptr);
  const struct {
    int ordinal;
    const char* name;
  } exports[] = {{1, "WEP"},
                 {2, "LIBMAIN"},
                 {3, "VEXLOTPINITIALIZE"},
                 {4, "VEXLOTPTERMINATE"},
                 {6, "GETDATERANGE"},
                 {7, "GETTPVERSION"},
                 {8, "POINTFILETOTHEME"},
                 {9, "LOADCOMPRESSEDBITMAP"},
                 {10, "DECODEBITSFROMBUFFER"},
                 {11, "DECODEBITSFROMFILE"}};
  for (const auto& e : exports) {
    FARPROC byOrdinal = GetProcAddress(module, MAKEINTRESOURCEA(e.ordinal));
    ASSERT_NE(byOrdinal, nullptr) << e.ordinal;
    // Export names are matched with case, so this also pins the capitals. Number and name must
    // lead to the same address.
    EXPECT_EQ(byOrdinal, GetProcAddress(module, e.name)) << e.name;
  }
  // The table above skips 5, and that ordinal must stay empty.
  EXPECT_EQ(GetProcAddress(module, MAKEINTRESOURCEA(5)), nullptr);
  EXPECT_EQ(GETTPVERSION(7), 0);
  EXPECT_EQ(WEP(0), 1);
}

// The registry outlives a single test because it belongs to the loaded library, so calls must
// balance by the end. Here ten go in, the eleventh is refused, one leaves and 11 takes its place,
// then ten calls empty it.
TEST(SupportLibrary, TenProgramsAtMost) {
  for (int k = 0; k < 10; ++k) EXPECT_EQ(VEXLOTPINITIALIZE(static_cast<WORD>(k)), 1) << k;
  EXPECT_EQ(VEXLOTPINITIALIZE(99), 0);
  EXPECT_EQ(VEXLOTPTERMINATE(), 1);
  EXPECT_EQ(VEXLOTPINITIALIZE(11), 1);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(VEXLOTPTERMINATE(), 1);
  EXPECT_EQ(VEXLOTPTERMINATE(), 1);  // none left: nothing happens
  // Registering still works after the surplus call above, and the last line leaves the registry
  // empty again.
  EXPECT_EQ(VEXLOTPINITIALIZE(1), 1);
  EXPECT_EQ(VEXLOTPTERMINATE(), 1);
}

// Builds a zeroed file with the tag at 4 (nine bytes with its terminating zero), the first and
// last index at 768 and 772, and one 4-byte offset per index from 776. With first 215, the offset
// for 217 is entry 2, at 776 + 4 * 2 = 784. Nothing checks size, so it must cover the whole table.
std::vector<uint8_t> ThemeFile(uint32_t first, uint32_t last, const std::vector<uint32_t>& offsets, size_t size) {
  std::vector<uint8_t> f(size, 0);
  std::memcpy(f.data() + 4, "MIRTHLY2", 9);
  WriteLe32(f.data() + 768, first);
  WriteLe32(f.data() + 772, last);
  for (size_t k = 0; k < offsets.size(); ++k) WriteLe32(f.data() + 776 + 4 * k, offsets[k]);
  return f;
}

TEST(SupportLibrary, ThemeFileServicesOnAFileHandle) {
  TempFile file(ThemeFile(215, 217, {900, 950, 990}, 1000));
  file.Seek(40);
  DWORD first = 0, last = 0;
  EXPECT_EQ(GETDATERANGE(file.handle, &first, &last), 1);
  EXPECT_EQ(first, 215u);
  EXPECT_EQ(last, 217u);
  // Reading the range must put the caller's file position back where it was.
  EXPECT_EQ(file.Position(), 40);
  // Either output may be left out; here the first one is null.
  EXPECT_EQ(GETDATERANGE(file.handle, nullptr, &last), 1);
  struct Case {
    DWORD index;
    int result;
    int64_t position;
  };
  // The two ends of the range move the file to their offsets, 900 and 990. The neighbours just
  // outside, 214 and 218, return 0 and leave the position at 40.
  for (const Case& c : {Case{215, 1, 900}, Case{217, 1, 990}, Case{214, 0, 40}, Case{218, 0, 40}}) {
    file.Seek(40);
    EXPECT_EQ(POINTFILETOTHEME(file.handle, c.index), c.result) << c.index;
    EXPECT_EQ(file.Position(), c.position) << c.index;
  }
  // A file too short for the range: the outputs keep their preset values, and no index
  // is taken as inside a range that was never read.
  TempFile cut(std::vector<uint8_t>(770, 0));
  // The 770 bytes stop two bytes into the first index, which starts at 768. The call still returns
  // 1, so only presets such as 5 and 6 show that nothing was stored.
  first = 5;
  last = 6;
  EXPECT_EQ(GETDATERANGE(cut.handle, &first, &last), 1);
  EXPECT_EQ(first, 5u);
  EXPECT_EQ(last, 6u);
  EXPECT_EQ(POINTFILETOTHEME(cut.handle, 0), 0);
  EXPECT_EQ(cut.Position(), 0);
}

// An 18-byte header followed by the compressed rows, whose packed size is in the first word. Rows
// must hold 8 bytes: 16 pixels at one bit each make 2 bytes a row, times 4 rows. The word at
// offset 2 stays 0 here, while IndependentRecord sets it to 1.
std::vector<uint8_t> DeviceRecord(const std::vector<uint8_t>& rows) {
  const std::vector<uint8_t> s = Stream(rows);
  std::vector<uint8_t> r(18, 0);
  WriteLe16(&r[0], static_cast<uint16_t>(s.size()));
  WriteLe16(&r[6], 16);  // width
  WriteLe16(&r[8], 4);   // height
  WriteLe16(&r[10], 2);  // bytes a row
  r[12] = 1;
  r[13] = 1;
  r.insert(r.end(), s.begin(), s.end());
  return r;
}

// The record is 4 bytes, a 40-byte BITMAPINFOHEADER, 16 colours of 4 bytes, then the stream at
// 108. Rows hold 8 bytes: 8 pixels at 4 bits make 4 bytes, times 2 rows. Only the size field
// follows headerSize; the real layout does not change with it.
std::vector<uint8_t> IndependentRecord(const std::vector<uint8_t>& rows, uint32_t headerSize) {
  const std::vector<uint8_t> s = Stream(rows);
  std::vector<uint8_t> r(44 + 64, 0);
  WriteLe16(&r[0], static_cast<uint16_t>(s.size()));
  WriteLe16(&r[2], 1);
  WriteLe32(&r[4], headerSize);
  WriteLe32(&r[8], 8);   // width
  WriteLe32(&r[12], 2);  // height
  WriteLe16(&r[16], 1);
  WriteLe16(&r[18], 4);
  // Each entry gets its own colour, so a wrong index shows up. Entry 1 is blue 16 and red 254,
  // which reads as 0xFE0010.
  for (int k = 0; k < 16; ++k) {
    r[44 + 4 * k] = static_cast<uint8_t>(k * 16);      // blue
    r[44 + 4 * k + 2] = static_cast<uint8_t>(255 - k);  // red
  }
  r.insert(r.end(), s.begin(), s.end());
  return r;
}

TEST(SupportLibrary, BitmapsFromRecordsBackToBack) {
  const std::vector<uint8_t> ddbRows = {0xF0, 0x0F, 0xAA, 0x55, 0xFF, 0x00, 0x81, 0x18};
  const std::vector<uint8_t> dibRows = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  std::vector<uint8_t> bytes = DeviceRecord(ddbRows);
  const std::vector<uint8_t> second = IndependentRecord(dibRows, 40);
  bytes.insert(bytes.end(), second.begin(), second.end());
  TempFile file(bytes);
  HBITMAP a = LOADCOMPRESSEDBITMAP(file.handle);
  // Succeeds only if the first call left the file exactly behind its own stream, where the second
  // record begins.
  HBITMAP b = LOADCOMPRESSEDBITMAP(file.handle);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(file.Position(), static_cast<int64_t>(bytes.size()));
  BITMAP info;
  ASSERT_EQ(GetObjectW(a, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 16);
  EXPECT_EQ(info.bmHeight, 4);
  std::vector<uint8_t> back(8);
  // Rows of a device bitmap are padded to 16 bits. At 2 bytes a row there is no padding, so the
  // bits compare directly with the input.
  EXPECT_EQ(GetBitmapBits(a, 8, back.data()), 8);
  EXPECT_EQ(back, ddbRows);
  ASSERT_EQ(GetObjectW(b, sizeof info, &info), static_cast<int>(sizeof info));
  EXPECT_EQ(info.bmWidth, 8);
  EXPECT_EQ(info.bmHeight, 2);
  // The bottom row's first pixel is index 0 (blue 0, red 255); read back as 32-bit colour.
  BITMAPINFO query{};
  query.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  query.bmiHeader.biWidth = 8;
  query.bmiHeader.biHeight = 2;
  query.bmiHeader.biPlanes = 1;
  query.bmiHeader.biBitCount = 32;
  query.bmiHeader.biCompression = BI_RGB;
  std::vector<uint32_t> pixels(16);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDIBits(screen, b, 0, 2, pixels.data(), &query, DIB_RGB_COLORS), 2);
  ReleaseDC(nullptr, screen);
  // The positive height in the query puts the bottom row first. Its first byte, 0x01, holds
  // indexes 0 and 1, hence entries 0 and 1 of the colour table. The mask drops the unused high
  // byte.
  EXPECT_EQ(pixels[0] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(pixels[1] & 0xFFFFFF, 0xFE0010u);
  DeleteObject(a);
  DeleteObject(b);
}

// Each record breaks one thing: a width of 0x7FFFFFFF, a packed size of 60000 that runs far past
// the end of the file, and a file that ends after two bytes of header.
TEST(SupportLibrary, HostileRecordsMakeNoBitmap) {
  std::vector<uint8_t> huge = IndependentRecord({1, 2, 3, 4, 5, 6, 7, 8}, 40);
  WriteLe32(&huge[8], 0x7FFFFFFF);
  std::vector<uint8_t> longN = DeviceRecord({1, 2, 3, 4, 5, 6, 7, 8});
  WriteLe16(&longN[0], 60000);
  for (const auto& bytes : {huge, longN, std::vector<uint8_t>{3, 0}}) {
    TempFile file(bytes);
    EXPECT_EQ(LOADCOMPRESSEDBITMAP(file.handle), nullptr);
  }
  // A header that claims more than 40 bytes reaches the platform as a plain 40-byte one.
  TempFile wide(IndependentRecord({1, 2, 3, 4, 5, 6, 7, 8}, 124));
  HBITMAP b = LOADCOMPRESSEDBITMAP(wide.handle);
  EXPECT_NE(b, nullptr);
  DeleteObject(b);
}

TEST(SupportLibrary, DecodingStaysInsideTheOutputArea) {
  std::vector<uint8_t> data(300);
  // Values run from 0 to 16, so the data repeats and can never be mistaken for the 0xEE filler
  // that marks untouched output.
  for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(k % 17);
  const std::vector<uint8_t> s = Stream(data);
  std::vector<uint8_t> out(400, 0xEE);
  EXPECT_EQ(DECODEBITSFROMBUFFER(s.data(), out.data(), static_cast<WORD>(s.size()), 300), 1);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  EXPECT_EQ(out[300], 0xEE);
  std::fill(out.begin(), out.end(), 0xEE);
  // One byte too few for the 300 decoded bytes: the call fails, and nothing from index 299 on may
  // be touched.
  EXPECT_EQ(DECODEBITSFROMBUFFER(s.data(), out.data(), static_cast<WORD>(s.size()), 299), 0);
  for (size_t k = 299; k < out.size(); ++k) ASSERT_EQ(out[k], 0xEE) << k;
  std::fill(out.begin(), out.end(), 0xEE);
  // An area larger than the data is no error. The rest of it, 300 to 349, is filled with zeros,
  // and writing stops at 350.
  EXPECT_EQ(DECODEBITSFROMBUFFER(s.data(), out.data(), static_cast<WORD>(s.size()), 350), 1);
  for (size_t k = 300; k < 350; ++k) ASSERT_EQ(out[k], 0) << k;
  EXPECT_EQ(out[350], 0xEE);

  std::vector<uint8_t> bytes = {9, 9};
  bytes.insert(bytes.end(), s.begin(), s.end());
  TempFile file(bytes);
  // Decoding starts at the current file position, so the two leading bytes are skipped here, and
  // it must end right behind the stream.
  file.Seek(2);
  std::fill(out.begin(), out.end(), 0xEE);
  EXPECT_EQ(DECODEBITSFROMFILE(file.handle, out.data(), static_cast<WORD>(s.size()), 300), 1);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  EXPECT_EQ(file.Position(), static_cast<int64_t>(bytes.size()));
  const uint8_t badHeader[] = {7, 6, 0, 0};
  EXPECT_EQ(DECODEBITSFROMBUFFER(badHeader, out.data(), 4, 300), 0);
}

}  // namespace
