/*
 * Holds the profile section reader against Windows' own private profile functions, which supply
 * most of the expected answers at run time. A test writes a profile through WriteProfile, in one
 * of three encodings where it is parameterised, and passes its path to ExpectSameAnswers. That
 * reads the section once with ReadProfileSection, then puts the same questions to the resulting
 * ProfileSection and to Windows, which goes by the file. Text, returned length, integers and the
 * list of key names must agree, also where the buffer is too small or the key, section or file is
 * missing.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "winbase/profile_section.h"
#include "support/temp_folder.h"

namespace {

// A section with what hand-edited profiles hold: quotes of every kind, blanks around
// names, "=" and values, duplicate and mixed-case names, empty values, comments, lines
// without "=", numbers in the forms the integer reader takes, long and non-ASCII values;
// then a second section of the same name, which the profile functions never read.
std::wstring TrickySection(bool withNonAscii) {
  std::wstring text =
      L"; a comment before any section\r\n"
      L"[Tricky]\r\n"
      L"Plain=value\r\n"
      L"  Blanks Around  =   padded value   \r\n"
      L"Quoted=\"in quotes\"\r\n"
      L"Single='single'\r\n"
      L"Mixed=\"mixed'\r\n"
      L"OpenOnly=\"open only\r\n"
      L"CloseOnly=close only\"\r\n"
      L"JustQuote=\"\r\n"
      L"TwoQuotes=\"\"\r\n"
      L"QuotedBlank=\" \"\r\n"
      L"InnerQuotes=\"a\" and \"b\"\r\n"
      L"Empty=\r\n"
      L"BlankOnly=    \r\n"
      L"NoEquals\r\n"
      L"NoEquals=after the bare name\r\n"
      L"Dup=first\r\n"
      L"DUP=second\r\n"
      L"dup=third\r\n"
      L"MixedCase=Yes\r\n"
      L";Comment=not a key\r\n"
      L"   ;Indented=not a key either\r\n"
      L"Equals=a=b=c\r\n"
      L"Tabbed\t=\ttab value\t\r\n"
      L"\r\n"
      L"   \r\n"
      L"Number=42\r\n"
      L"Neg=-17\r\n"
      L"Plus=+8\r\n"
      L"Hex=0x1F\r\n"
      L"HexUpper=0X1F\r\n"
      L"HexLetters=0xfFz\r\n"
      L"Octal=0o17\r\n"
      L"OctalBad=0o9\r\n"
      L"Binary=0b101\r\n"
      L"Leading=12abc\r\n"
      L"Letters=abc\r\n"
      L"SignOnly=-\r\n"
      L"Spaced=  99  \r\n"
      L"InnerSpace=1 2\r\n"
      L"Huge=99999999999\r\n"
      L"Wrapped=4294967297\r\n"
      L"Minimum=-2147483648\r\n"
      L"QuotedNumber=\"55\"\r\n"
      L"QuotedNeg='-3'\r\n"
      L"LongNumber=000000000000000000000000000000000000123\r\n"
      L"Number28=0000000000000000000000000029\r\n"
      L"Number29=00000000000000000000000000029\r\n"
      L"QuotedNumber28=\"0000000000000000000000000029\"\r\n"
      L"Colour=  128 64 32  \r\n";
  // Longer than every capacity tried except 5000, so this value is tested both cut and whole.
  text += L"Long=" + std::wstring(3000, L'x') + L"\r\n";
  // With its quotes the value has 152 characters. Capacity 153 just holds that and a terminator,
  // while 152 and 144 do not, so the order of cutting and removing quotes matters here.
  text += L"LongQuoted=\"" + std::wstring(150, L'q') + L"\"\r\n";
  // Left out for the ANSI file, because the machine's code page may not have these characters.
  if (withNonAscii) {
    text += L"Utf8=Gr\u00fc\u00dfe \u2013 \u65e5\u672c\r\n";
    text += L"QuotedUtf8=\"\u00fcn\u00efc\u00f6d\u00e9\"\r\n";
    text += L"\u00c4rger=key with an umlaut\r\n";
  }
  // Late stands only in the second section of the name, so asking Tricky for it must give the
  // fallback.
  text +=
      L"[Other]\r\n"
      L"Plain=other\r\n"
      L"[tricky]\r\n"
      L"Plain=second section\r\n"
      L"Late=only here\r\n";
  return text;
}

// More than the reader's first buffer holds.
std::wstring BigSection() {
  std::wstring text = L"[Big]\r\n";
  // Comes to 24,980 characters without the line ends: 36 fixed ones in each of 600 lines, plus
  // 1,690 digits written twice.
  for (int i = 0; i < 600; ++i)
    text += L"Key" + std::to_wstring(i) + L"=value number " + std::to_wstring(i) + L" of the big section\r\n";
  return text;
}

enum class Encoding { Ansi, Utf8, Utf16 };

// Writes text to path, replacing a file already there. The UTF-8 and UTF-16 forms start with a
// byte order mark; the ANSI form has none.
void WriteProfile(const std::string& path, const std::wstring& text, Encoding encoding) {
  std::string bytes;
  if (encoding == Encoding::Utf16) {
    bytes = "\xFF\xFE";
    // wchar_t is a little-endian UTF-16 unit on Windows, so the characters go out as they lie in
    // memory, matching the FF FE mark.
    bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
  } else {
    const UINT page = encoding == Encoding::Utf8 ? CP_UTF8 : CP_ACP;
    if (encoding == Encoding::Utf8) bytes = "\xEF\xBB\xBF";
    // The first call only measures. As the length is passed explicitly, no terminator is counted
    // or written to the file.
    const int length = WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                           nullptr, nullptr);
    std::string body(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(page, 0, text.data(), static_cast<int>(text.size()), body.data(), length, nullptr,
                        nullptr);
    bytes += body;
  }
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD put = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  CloseHandle(file);
}

// Converts a path from the ANSI code page for the wide calls. The result never needs more units
// than the source has bytes, so the buffer starts at that size and is then trimmed.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                    static_cast<int>(wide.size()));
  wide.resize(static_cast<size_t>(n));
  return wide;
}

std::string Show(const std::wstring& text) {
  std::string shown;
  for (wchar_t c : text) {
    if (c >= 0x20 && c < 0x7F) shown += static_cast<char>(c);
    else shown += "\\u" + std::to_string(static_cast<unsigned>(c));
  }
  return shown;
}

// Besides the names in the section, this asks for other spellings in case, a name with blanks
// around it, a missing name and an empty one. The two umlaut spellings test case matching beyond
// ASCII; in the ANSI file neither exists, and both sides must give the fallback.
const wchar_t* const kTrickyKeys[] = {
    L"Plain", L"plain", L"PLAIN", L" Plain ", L"Blanks Around", L"blanks around", L"Quoted", L"Single",
    L"Mixed", L"OpenOnly", L"CloseOnly", L"JustQuote", L"TwoQuotes", L"QuotedBlank", L"InnerQuotes",
    L"Empty", L"BlankOnly", L"NoEquals", L"Dup", L"dUP", L"MixedCase", L"Comment",
    L"Indented", L"Equals", L"Tabbed", L"Number", L"Neg", L"Plus", L"Hex", L"HexUpper", L"HexLetters",
    L"Octal", L"OctalBad", L"Binary", L"Leading", L"Letters", L"SignOnly", L"Spaced", L"InnerSpace",
    L"Huge", L"Wrapped", L"Minimum", L"QuotedNumber", L"QuotedNeg", L"LongNumber", L"Number28",
    L"Number29", L"QuotedNumber28", L"Colour", L"Long", L"LongQuoted", L"Utf8", L"QuotedUtf8",
    L"\u00c4rger", L"\u00e4rger", L"Late", L"Missing", L""};

// A name starting with ";" is left out above: the section read drops comment lines,
// while the per-key call finds ";Comment" as a key of a comment line. Asked for such a
// name the reader gives the fallback.

// The capacities the program's readers use, and the edges of the quote handling.
const uint32_t kCapacities[] = {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 16, 30, 144, 152, 153, 1024, 5000};

// Windows strips trailing blanks from a fallback too, so the reader has to treat fallbacks as
// Windows does and not just copy them.
const wchar_t* const kFallbacks[] = {L"", L"fallback", L"trailing   ", L"  leading", L"\"quoted\"", L" ", L"   "};

void ExpectSameAnswers(const std::wstring& file, const wchar_t* sectionName,
                       const std::vector<std::wstring>& keys) {
  ProfileSection section;
  // A missing section or file must also read as 1, with the fallback as the answer to its keys;
  // callers below rely on this.
  ASSERT_EQ(1, ReadProfileSection(file.c_str(), sectionName, &section));
  for (const std::wstring& key : keys) {
    for (uint32_t capacity : kCapacities) {
      for (const wchar_t* fallback : kFallbacks) {
        std::vector<wchar_t> expected(capacity + 1, L'#'), actual(capacity + 1, L'#');
        const DWORD expectedLength = GetPrivateProfileStringW(sectionName, key.c_str(), fallback,
                                                              expected.data(), capacity, file.c_str());
        const uint32_t actualLength = SectionString(section, key.c_str(), fallback, actual.data(), capacity);
        const std::wstring expectedText(expected.data()), actualText(actual.data());
        ASSERT_EQ(expectedText, actualText) << "key " << Show(key) << " capacity " << capacity
                                            << " fallback " << Show(fallback) << ": expected "
                                            << Show(expectedText) << ", read " << Show(actualText);
        // The length is that of the text actually stored: Long at capacity 1024 gives 1023
        // characters and a terminator.
        ASSERT_EQ(expectedLength, actualLength) << "key " << Show(key) << " capacity " << capacity;
      }
    }
    // The Windows call returns an unsigned value, so the fallback -3 is compared as 4294967293.
    for (int fallback : {0, 7, -3}) {
      ASSERT_EQ(GetPrivateProfileIntW(sectionName, key.c_str(), fallback, file.c_str()),
                SectionInt(section, key.c_str(), fallback))
          << "key " << Show(key) << " fallback " << fallback;
    }
  }
  for (uint32_t capacity : {1u, 2u, 3u, 4u, 5u, 10u, 64u, 1024u, 100000u}) {
    // The reader's buffer has a guard on either side: nothing may be written outside.
    std::vector<wchar_t> expected(capacity, L'#'), guarded(capacity + 2, L'#');
    // A null key asks Windows for the names of the section's keys, each ended by a null character,
    // with one more null after the last.
    const DWORD expectedLength =
        GetPrivateProfileStringW(sectionName, nullptr, L"", expected.data(), capacity, file.c_str());
    // Starting one element in leaves a guard in front. At capacity 4 the vector has 6 elements:
    // the reader may write 1 to 4, and 0 and 5 must still hold '#'.
    const uint32_t actualLength = SectionKeyList(section, guarded.data() + 1, capacity);
    ASSERT_EQ(expectedLength, actualLength) << "key list, capacity " << capacity;
    // Compares one character beyond the returned length, so that the closing null is checked as
    // well.
    ASSERT_TRUE(std::equal(expected.begin(), expected.begin() + expectedLength + 1, guarded.begin() + 1))
        << "key list, capacity " << capacity;
    EXPECT_EQ(L'#', guarded.front()) << "written before the buffer, capacity " << capacity;
    EXPECT_EQ(L'#', guarded.back()) << "written after the buffer, capacity " << capacity;
  }
}

struct EncodingCase {
  Encoding encoding;
  const char* name;
};

class ProfileSectionReader : public testing::TestWithParam<EncodingCase> {};

TEST_P(ProfileSectionReader, AnswersEveryKeyAsThePerKeyCallsDo) {
  TempFolder folder;
  const std::string path = folder.File("tricky.ini");
  const bool nonAscii = GetParam().encoding != Encoding::Ansi;
  WriteProfile(path, TrickySection(nonAscii), GetParam().encoding);
  std::vector<std::wstring> keys(std::begin(kTrickyKeys), std::end(kTrickyKeys));
  ExpectSameAnswers(Wide(path), L"Tricky", keys);
  // Section names are matched without regard to case, and the first section wins.
  ExpectSameAnswers(Wide(path), L"TRICKY", {L"Plain", L"Late"});
  // Dup exists in Tricky but not in Other, so finding it here would mean that the lookup had left
  // its section.
  ExpectSameAnswers(Wide(path), L"Other", {L"Plain", L"Dup"});
  ExpectSameAnswers(Wide(path), L"Absent", {L"Plain"});

  ProfileSection section;
  ASSERT_EQ(1, ReadProfileSection(Wide(path).c_str(), L"Tricky", &section));
  wchar_t text[32];
  // Checked directly because Windows answers differently for such names; length 0 is the empty
  // fallback.
  EXPECT_EQ(0u, SectionString(section, L";Comment", L"", text, 32));
  EXPECT_EQ(0u, SectionString(section, L";Indented", L"", text, 32));
}

TEST_P(ProfileSectionReader, ReadsASectionLargerThanItsFirstBufferWhole) {
  TempFolder folder;
  const std::string path = folder.File("big.ini");
  // The section that follows repeats the name Key1, so reading past the end of Big would change
  // the number of entries.
  WriteProfile(path, BigSection() + L"[After]\r\nKey1=after\r\n", GetParam().encoding);
  ProfileSection section;
  ASSERT_EQ(1, ReadProfileSection(Wide(path).c_str(), L"Big", &section));
  // The count and the last value together show that nothing was lost when the first buffer proved
  // too small.
  ASSERT_EQ(600u, section.entries.size());
  EXPECT_EQ(L"value number 599 of the big section", section.entries.back().value);
  // Key600 is the first name past the end, since the section stops at Key599.
  ExpectSameAnswers(Wide(path), L"Big", {L"Key0", L"Key1", L"Key300", L"key599", L"Key600"});
}

// Runs the TEST_P cases once per encoding and ends their names in Ansi, Utf8 or Utf16. The plain
// TEST cases below run once, outside this set.
INSTANTIATE_TEST_SUITE_P(Encodings, ProfileSectionReader,
                         testing::Values(EncodingCase{Encoding::Ansi, "Ansi"}, EncodingCase{Encoding::Utf8, "Utf8"},
                                         EncodingCase{Encoding::Utf16, "Utf16"}),
                         [](const testing::TestParamInfo<EncodingCase>& info) { return info.param.name; });

TEST(ProfileSectionReader, AMissingFileReadsAsAnEmptySection) {
  TempFolder folder;
  const std::wstring path = Wide(folder.File("absent.ini"));
  ExpectSameAnswers(path, L"Tricky", {L"Plain", L"Missing"});
  // Checked last, after both the reader and the Windows calls have asked for the file.
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(path.c_str())) << "reading created the file";
}

// A batch reads the section afresh: what was written before it is what it sees.
TEST(ProfileSectionReader, ASectionReadAfterAWriteHoldsTheWrittenValue) {
  TempFolder folder;
  const std::wstring path = Wide(folder.File("written.ini"));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Internal", L"Mode", L"2", path.c_str()));
  ProfileSection before;
  ReadProfileSection(path.c_str(), L"Internal", &before);
  ASSERT_TRUE(WritePrivateProfileStringW(L"Internal", L"Mode", L"3", path.c_str()));
  ProfileSection after;
  ReadProfileSection(path.c_str(), L"Internal", &after);
  // The first section keeps 2 although the file now says 3: a ProfileSection is a copy made at the
  // time of reading, not a view of the file.
  EXPECT_EQ(2u, SectionInt(before, L"Mode", 0));
  EXPECT_EQ(3u, SectionInt(after, L"Mode", 0));
}

}  // namespace
