/*
 * Checks the bitmaps and the icon built into the test program: their sizes, their colour depths
 * and, for the pictures, that something is drawn. LoadBitmapA gives a bitmap converted for the
 * display, good for size and pixels, while the raw resource header gives the stored depth that
 * this conversion hides. The handle types free what the tests load; the resource pointers belong
 * to the module and are not freed.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <array>

#include "resources/caldesk_ids.h"

namespace {

// The frames have consecutive ids from firstId on: Lunch with 16 frames covers 2100 to 2115.
struct IconFrames {
  const char* name;
  int firstId;
  int frames;
};

// The event icons' bitmaps as the animated icon control loads them.
constexpr std::array<IconFrames, 13> kIcons{{
    {"(none)", 2000, 1}, {"Lunch", 2100, 16}, {"Trip", 2120, 16}, {"Meeting", 2140, 5},
    {"Golf", 2160, 17}, {"Phone", 2180, 3}, {"Errands", 2200, 16}, {"Class", 2220, 16},
    {"Party", 2240, 17}, {"Sports", 2260, 8}, {"Memo", 2280, 16}, {"Med", 2300, 5},
    {"Dine", 2320, 2},
}};

struct BitmapDeleter {
  void operator()(HBITMAP h) const { DeleteObject(h); }
};
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

struct DcDeleter {
  void operator()(HDC h) const { DeleteDC(h); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

BitmapHandle LoadProgramBitmap(int id) {
  return BitmapHandle(LoadBitmapA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id)));
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  // A null or dead handle yields 0 x 0, which fails the callers' size checks and makes ReadPixels
  // count nothing.
  if (GetObjectA(bitmap, sizeof info, &info) != sizeof info) return {0, 0};
  return {info.bmWidth, info.bmHeight};
}

// The stored resource, before the system converts it to the display's format.
const BITMAPINFOHEADER* StoredHeader(int id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(2));  // RT_BITMAP
  if (!found) return nullptr;
  HGLOBAL data = LoadResource(module, found);
  // The size check keeps the cast below from giving a header that reaches past the resource's end.
  if (!data || SizeofResource(module, found) < sizeof(BITMAPINFOHEADER)) return nullptr;
  return static_cast<const BITMAPINFOHEADER*>(LockResource(data));
}

// A failed ASSERT leaves only this function, so a caller's loop goes on to the next id, and the
// trace names the one that failed.
void ExpectSixteenColourBitmap(int id, LONG width, LONG height) {
  SCOPED_TRACE(testing::Message() << "bitmap " << id);
  BitmapHandle bitmap = LoadProgramBitmap(id);
  ASSERT_TRUE(bitmap);
  SIZE size = BitmapSize(bitmap.get());
  EXPECT_EQ(width, size.cx);
  EXPECT_EQ(height, size.cy);
  const BITMAPINFOHEADER* header = StoredHeader(id);
  ASSERT_NE(nullptr, header);
  EXPECT_EQ(4, header->biBitCount);
  EXPECT_EQ(static_cast<DWORD>(BI_RGB), header->biCompression);
}

// notWhite is -1 when no DC could be made, which fails both the test for an empty picture and the
// ones for a drawn one.
struct PixelCount {
  COLORREF corner;
  int notWhite;
};

PixelCount ReadPixels(HBITMAP bitmap) {
  MemoryDc dc(CreateCompatibleDC(nullptr));
  if (!dc) return {CLR_INVALID, -1};
  // The old object goes back before the DC is deleted, since a bitmap still selected into a DC
  // cannot be deleted by its owner.
  HGDIOBJ old = SelectObject(dc.get(), bitmap);
  SIZE size = BitmapSize(bitmap);
  PixelCount count{GetPixel(dc.get(), 0, 0), 0};
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (GetPixel(dc.get(), x, y) != RGB(255, 255, 255)) ++count.notWhite;
  SelectObject(dc.get(), old);
  return count;
}

}  // namespace

TEST(ArtResources, EveryEventIconFrameIsA32By32SixteenColourBitmap) {
  for (const IconFrames& icon : kIcons) {
    SCOPED_TRACE(icon.name);
    for (int k = 0; k < icon.frames; ++k) ExpectSixteenColourBitmap(icon.firstId + k, 32, 32);
  }
}

TEST(ArtResources, TabBitmapsHaveTheSizeOfTheirDisplayClass) {
  for (int id = 1000; id <= 1004; ++id) ExpectSixteenColourBitmap(id, 32, 23);
  for (int id = 1100; id <= 1104; ++id) ExpectSixteenColourBitmap(id, 32, 32);
}

TEST(ArtResources, EventIconsStandOnTheEventLineBackground) {
  for (const IconFrames& icon : kIcons) {
    SCOPED_TRACE(icon.name);
    for (int k = 0; k < icon.frames; ++k) {
      BitmapHandle bitmap = LoadProgramBitmap(icon.firstId + k);
      ASSERT_TRUE(bitmap);
      // A drawn frame needs more than 32 * 32 / 10 = 102 pixels that are not white, so a few stray
      // dots do not pass for a picture.
      PixelCount pixels = ReadPixels(bitmap.get());
      EXPECT_EQ(RGB(255, 255, 255), pixels.corner) << "frame " << k;
      // "(none)" is empty on purpose; every other picture has something to see.
      if (icon.firstId == 2000)
        EXPECT_EQ(0, pixels.notWhite);
      else
        EXPECT_GT(pixels.notWhite, 32 * 32 / 10) << "frame " << k;
    }
  }
}

// The header of the image that the system picks from the program icon for a size.
const BITMAPINFOHEADER* IconImageFor(int size) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(1000), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
  if (!group) return nullptr;
  auto* directory = static_cast<PBYTE>(LockResource(LoadResource(module, group)));
  if (!directory) return nullptr;
  // The directory lookup chooses an image id for the wanted size, and that id leads to the RT_ICON
  // resource holding the image itself.
  int id = LookupIconIdFromDirectoryEx(directory, TRUE, size, size, LR_DEFAULTCOLOR);
  HRSRC image = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));  // RT_ICON
  if (!image) return nullptr;
  return static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module, image)));
}

TEST(ArtResources, ProgramIconHasItsOwnLargeAndSmallImages) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  HICON icon = LoadIconA(instance, MAKEINTRESOURCEA(1000));
  ASSERT_NE(nullptr, icon);
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  // GetIconInfo makes new bitmaps that the caller must delete, so both go into handles before the
  // next check can leave the test. The shared icon from LoadIconA is not destroyed.
  BitmapHandle mask(info.hbmMask);
  BitmapHandle colour(info.hbmColor);
  ASSERT_TRUE(colour);
  EXPECT_EQ(32, BitmapSize(colour.get()).cx);

  // Each size is drawn for itself, not scaled from the other.
  for (int size : {32, 16}) {
    SCOPED_TRACE(size);
    const BITMAPINFOHEADER* header = IconImageFor(size);
    ASSERT_NE(nullptr, header);
    EXPECT_EQ(size, header->biWidth);
    EXPECT_EQ(2 * size, header->biHeight);  // colour image and mask
  }
}

TEST(ArtResources, AboutPicturesAre132By36InSixteenColoursAndInOneBit) {
  ExpectSixteenColourBitmap(IDB_ABOUT_COLOR, 132, 36);
  BitmapHandle mono = LoadProgramBitmap(IDB_ABOUT_MONO);
  ASSERT_TRUE(mono);
  BITMAP info{};
  ASSERT_EQ(static_cast<int>(sizeof info), GetObjectA(mono.get(), sizeof info, &info));
  EXPECT_EQ(132, info.bmWidth);
  EXPECT_EQ(36, info.bmHeight);
  // A one-bit resource stays a monochrome bitmap, as a monochrome display needs.
  EXPECT_EQ(1, info.bmBitsPixel);
  EXPECT_EQ(1, info.bmPlanes);
  // Both hold a drawing: ink on a light panel.
  for (int id : {IDB_ABOUT_COLOR, IDB_ABOUT_MONO}) {
    SCOPED_TRACE(id);
    BitmapHandle bitmap = LoadProgramBitmap(id);
    ASSERT_TRUE(bitmap);
    // The bar is 132 * 36 / 10 = 475, so at least 476 pixels must carry ink.
    const PixelCount pixels = ReadPixels(bitmap.get());
    EXPECT_GT(pixels.notWhite, 132 * 36 / 10);
  }
}
