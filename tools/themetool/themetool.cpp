// themetool: compresses and expands implode streams, and builds and reads the theme
// files of theme packs, with the same decoder, encoder and readers as the library.
// Exit status 0 on success, 1 on bad input (one line on stderr naming the file and what
// is wrong), 2 on a usage error. OUT is written under a temporary name and renamed, so a
// failure never leaves a partial OUT behind.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "animation_builder.h"
#include "animation_description.h"
#include "bmp_pictures.h"
#include "files/file_io.h"
#include "theme_builder.h"
#include "vexlotp/byte_source.h"
#include "vexlotp/explode.h"
#include "vexlotp/implode.h"
#include "vexlotp/packed_dib.h"
#include "vexlotp/theme_file.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include "files/wide_path.h"
#endif

namespace {

constexpr int kExitOk = 0;
constexpr int kExitBadInput = 1;
constexpr int kExitUsage = 2;
// Inputs larger than this are refused rather than read into memory.
constexpr int64_t kMaxInputBytes = int64_t{1} << 30;

constexpr char kUsage[] =
    "usage:\n"
    "  themetool implode IN OUT [--ascii] [--dict 1024|2048|4096]\n"
    "        compress (default: uncoded literals, 4096)\n"
    "  themetool explode IN OUT\n"
    "        decompress a raw stream (OUT may be /dev/null); the stream must end with\n"
    "        its end code\n"
    "  themetool build OUT --tag TAG [--version 01.00] --first N [--kind2] PICTURE.bmp...\n"
    "        a theme file: indexes N, N+1, ... in the order given, each picture (a 4- or\n"
    "        8-bit .bmp) as a packed-DIB record of kind 1, or of kind 2 for 4-level gray\n"
    "        pictures (--kind2)\n"
    "  themetool anim OUT --tag TAG [--version 01.00] DESCRIPTION.txt\n"
    "        an animation file (sprites or difference frames) from a description;\n"
    "        README.md beside the tool's source describes the language\n"
    "  themetool info FILE\n"
    "        tag, version, first and last index, each record's offset, kind and sizes\n"
    "  themetool extract FILE INDEX OUT.bmp\n"
    "        the picture of INDEX as a .bmp file\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "themetool: %s\n%s", problem.c_str(), kUsage);
  return kExitUsage;
}

// Returns the exit status as well as printing, so a command can end with a single return; unlike
// Usage it leaves out the usage text, because the command line itself was fine.
int Bad(const std::string& file, const std::string& problem) {
  std::fprintf(stderr, "themetool: %s: %s\n", file.c_str(), problem.c_str());
  return kExitBadInput;
}

int ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& problem) {
  FileHandle file;
  if (!FileOpen(path.c_str(), FOM_READ, file)) {
    problem = std::string("cannot open (") + std::strerror(errno) + ")";
    return 0;
  }
  const int64_t size = FileSize(file);
  // The size is judged before the buffer is allocated. A negative size stands for a failed query
  // and gets its own message.
  if (size < 0 || size > kMaxInputBytes) {
    problem = size < 0 ? "cannot read" : "too large";
    return 0;
  }
  bytes.resize(static_cast<size_t>(size));
  // An empty file is valid and yields an empty vector without a read; for other files a short read
  // counts as a failure.
  if (size > 0 && FileRead(file, bytes.data(), bytes.size()) != size) {
    problem = "cannot read";
    return 0;
  }
  return 1;
}

// Writes bytes to path: under a temporary name beside it, renamed when complete. A
// target that exists and is not a regular file (/dev/null) is written directly.
int WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& problem) {
  struct stat info;
  // When stat fails, as it does for a path that does not exist yet, control goes on to the
  // temporary file below.
  if (stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    std::FILE* device = std::fopen(path.c_str(), "wb");
    const bool ok = device && std::fwrite(bytes.data(), 1, bytes.size(), device) == bytes.size();
    // fclose comes first in the condition so that an opened device is closed even after a failed
    // write. Its result matters because buffered bytes may reach the device only then.
    if ((device && std::fclose(device) != 0) || !ok) {
      problem = "cannot write";
      return 0;
    }
    return 1;
  }
  FileHandle file;
  char temp[kFilePathCapacity];
  if (!FileCreateSibling(path.c_str(), file, temp, sizeof temp)) {
    problem = std::string("cannot create (") + std::strerror(errno) + ")";
    return 0;
  }
  const bool written = FileWrite(file, bytes.data(), bytes.size()) == static_cast<int64_t>(bytes.size()) &&
                       FileFlush(file);
  // The file is closed whether or not the write succeeded, and before the rename or the delete,
  // since Windows by default refuses both on an open file. The target is replaced only after
  // write, flush and close have all succeeded.
  const bool closed = FileClose(file);
  if (!written || !closed || !FileReplace(temp, path.c_str())) {
    FileDelete(temp);
    problem = "cannot write";
    return 0;
  }
  return 1;
}

int ParseIndex(const char* text, uint32_t& value) {
  // The first character must be a digit because strtoull would also take leading spaces and signs,
  // and would turn "-1" into a huge value.
  if (text == nullptr || *text < '0' || *text > '9') return 0;
  errno = 0;
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  // errno catches values beyond 64 bits, *end catches trailing text as in "12x", and the last test
  // limits the result to 32 bits. value is left untouched on failure.
  if (errno || *end || v > 0xFFFFFFFFull) return 0;
  value = static_cast<uint32_t>(v);
  return 1;
}

int CommandImplode(int argc, char** argv) {
  if (argc < 2) return Usage("implode needs IN and OUT");
  int mode = 0, dictionary = 4096;
  // argv[0] and argv[1] are IN and OUT, so options start at 2. A trailing --dict without a value
  // fails the k + 1 test and is reported as an unknown option.
  for (int k = 2; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--ascii") {
      mode = 1;
    } else if (a == "--dict" && k + 1 < argc) {
      const std::string size = argv[++k];
      // Any other size becomes 0, which the next line refuses.
      dictionary = size == "1024" ? 1024 : size == "2048" ? 2048 : size == "4096" ? 4096 : 0;
      if (!dictionary) return Usage("--dict takes 1024, 2048 or 4096");
    } else {
      return Usage("implode: unknown option " + a);
    }
  }
  std::vector<uint8_t> in, out;
  std::string problem;
  if (!ReadWholeFile(argv[0], in, problem)) return Bad(argv[0], problem);
  Implode(in, mode, dictionary, out);
  if (!WriteWholeFile(argv[1], out, problem)) return Bad(argv[1], problem);
  return kExitOk;
}

int CommandExplode(int argc, char** argv) {
  if (argc != 2) return Usage("explode takes IN and OUT");
  std::vector<uint8_t> in;
  std::string problem;
  if (!ReadWholeFile(argv[0], in, problem)) return Bad(argv[0], problem);
  // No copy writes more than 518 bytes for the 22 bits it takes at the least, and no
  // literal more than one for 5 bits: the output never passes this bound.
  const size_t bound = (in.size() * 8 / 22 + 1) * 518;
  // The first guess is four times the input plus 64 KiB, capped at the bound. For 100 input bytes
  // the bound is (36 + 1) * 518 = 19166, so the first try already has all the room it could need.
  size_t room = in.size() * 4 + 65536 < bound ? in.size() * 4 + 65536 : bound;
  std::vector<uint8_t> out;
  ExplodeResult result;
  // Each try decodes from the start into a larger buffer. For 1,000,000 input bytes the room goes
  // 4065536, 16262144, 65048576 and then the bound, 188363966. An overflow at the bound ends the
  // loop too, and is reported below as a bad stream.
  for (;;) {
    out.resize(room);
    Explode(in, out, result);
    if (result.status != EXPLODE_OVERFLOW || room >= bound) break;
    room = room * 4 < bound ? room * 4 : bound;
  }
  switch (result.status) {
    case EXPLODE_BAD_HEADER:
      // A stream shorter than two bytes gets its own message, because the other one prints both
      // header bytes.
      return Bad(argv[0], in.size() < 2 ? "truncated stream (no header)"
                                         : "bad header (literal mode " + std::to_string(in[0]) +
                                               ", dictionary bits " + std::to_string(in[1]) + ")");
    case EXPLODE_TRUNCATED:
    // Running out of input is an error here even if all the bytes so far decoded well, since a
    // complete stream has to finish with its end code.
    case EXPLODE_INPUT_END: return Bad(argv[0], "truncated stream (it ends without its end code)");
    case EXPLODE_BAD_DISTANCE: return Bad(argv[0], "bad stream (a copy reaches before the start of the output)");
    case EXPLODE_OVERFLOW: return Bad(argv[0], "bad stream (expands beyond any possible size)");
    default: break;
  }
  // The buffer was sized by guess, so it is cut down to the bytes that were really decoded before
  // it is written.
  out.resize(result.written);
  if (!WriteWholeFile(argv[1], out, problem)) return Bad(argv[1], problem);
  return kExitOk;
}

int CommandBuild(int argc, char** argv) {
  if (argc < 1) return Usage("build needs OUT");
  std::string tag, version = "01.00";
  uint32_t first = 0;
  // A separate flag is needed because 0 is a valid first index and cannot also mean that none was
  // given.
  bool haveFirst = false;
  int kind = PDK_PLAIN;
  std::vector<std::string> pictures;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--tag" && k + 1 < argc) {
      tag = argv[++k];
    } else if (a == "--version" && k + 1 < argc) {
      version = argv[++k];
    } else if (a == "--first" && k + 1 < argc) {
      if (!ParseIndex(argv[++k], first)) return Usage(std::string("--first takes an index 0-4294967295, not ") + argv[k]);
      haveFirst = true;
    } else if (a == "--kind2") {
      kind = PDK_GRAY2;
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      // An option whose value is missing also ends up here, as its k + 1 test fails. A name with a
      // single leading dash is taken as a picture.
      return Usage("build: unknown option " + a);
    } else {
      pictures.push_back(a);
    }
  }
  if (tag.empty()) return Usage("build needs --tag");
  if (!haveFirst) return Usage("build needs --first");
  if (pictures.empty()) return Usage("build needs at least one picture");
  std::vector<std::vector<uint8_t>> records;
  std::string problem;
  // The pictures are converted in command-line order, which fixes their indexes: with --first 10
  // the third picture gets index 12. Nothing is written until every picture has passed, so one bad
  // picture leaves OUT as it was.
  for (const std::string& picture : pictures) {
    std::vector<uint8_t> bytes, packed, record;
    // The steps run left to right and stop at the first failure, so problem belongs to the step
    // that failed and is reported under the picture's name.
    if (!ReadWholeFile(picture, bytes, problem) || !PackedDibFromBmp(bytes, packed, problem) ||
        !MakePictureRecord(packed, kind, record, problem))
      return Bad(picture, problem);
    records.push_back(std::move(record));
  }
  std::vector<uint8_t> file;
  // The pictures are already converted at this point. What is left to fail is mainly the tag, the
  // version or the index range, which come from the command line, hence the usage status.
  if (!MakeThemeFile(tag, version, first, records, file, problem)) return Usage(problem);
  if (!WriteWholeFile(argv[0], file, problem)) return Bad(argv[0], problem);
  return kExitOk;
}

// The folder part of path, with its final separator, or "" for a bare name; both '/'
// and the Windows '\\' separate.
std::string FolderOf(const std::string& path) {
  // The separator is kept so that a relative name can simply be appended: "art/sun.txt" gives
  // "art/", and a bare "sun.txt" gives "", which leaves the picture's name unchanged.
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

bool IsAbsolute(const std::string& path) {
  // A colon in second place marks a Windows drive, so "C:\a.bmp" and also "C:a.bmp" are used as
  // they stand, without the description's folder.
  return (!path.empty() && (path[0] == '/' || path[0] == '\\')) || (path.size() > 1 && path[1] == ':');
}

// Works in two stages: the description is read, with its bitmaps fetched through the load
// callback, and the result is then built into a file. OUT is written only after both succeed.
int CommandAnim(int argc, char** argv) {
  if (argc < 1) return Usage("anim needs OUT");
  std::string tag, version = "01.00", source;
  for (int k = 1; k < argc; ++k) {
    const std::string a = argv[k];
    if (a == "--tag" && k + 1 < argc) {
      tag = argv[++k];
    } else if (a == "--version" && k + 1 < argc) {
      version = argv[++k];
    } else if (a.size() > 1 && a[0] == '-' && a[1] == '-') {
      return Usage("anim: unknown option " + a);
    } else if (!source.empty()) {
      return Usage("anim takes one DESCRIPTION");
    } else {
      source = a;
    }
  }
  if (tag.empty()) return Usage("anim needs --tag");
  if (source.empty()) return Usage("anim needs a DESCRIPTION");
  std::vector<uint8_t> text;
  std::string problem;
  if (!ReadWholeFile(source, text, problem)) return Bad(source, problem);
  // Pictures are named relative to the description's folder.
  const std::string folder = FolderOf(source);
  // The callback refers to the local folder string, so it must not be kept beyond this function.
  // It reports failures through why and leaves the printing to the caller.
  const BitmapLoader load = [&folder](const std::string& path, DescribedBitmap& bitmap, std::string& why) {
    std::vector<uint8_t> bytes, packed;
    const std::string full = IsAbsolute(path) ? path : folder + path;
    return ReadWholeFile(full, bytes, why) && PackedDibFromBmp(bytes, packed, why) &&
           DescribeBitmap(std::move(packed), bitmap, why);
  };
  AnimationDescription description;
  // The text goes in as pointer and length because the bytes read have no terminating zero. source
  // is passed along for use in messages.
  if (!ReadAnimationDescription(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), source,
                                load, description, problem)) {
    // Printed directly because Bad would put a file name in front of the message.
    std::fprintf(stderr, "themetool: %s\n", problem.c_str());
    return kExitBadInput;
  }
  std::vector<uint8_t> file;
  if (!BuildAnimationFile(description, tag, version, file, problem)) {
    // A bad tag or version is a usage error; everything else names its line.
    if (problem.rfind(source + ":", 0) != 0) return Usage(problem);
    std::fprintf(stderr, "themetool: %s\n", problem.c_str());
    return kExitBadInput;
  }
  if (!WriteWholeFile(argv[0], file, problem)) return Bad(argv[0], problem);
  return kExitOk;
}

// The header of a theme file, or a message for the file's failure.
int OpenTheme(const std::string& path, std::vector<uint8_t>& bytes, ThemeHeader& header, std::string& problem) {
  if (!ReadWholeFile(path, bytes, problem)) return 0;
  MemoryBytes memory{bytes};
  ByteSource source = MemorySource(memory);
  if (!ReadThemeHeader(source, header)) {
    problem = "bad header (" + std::to_string(bytes.size()) + " bytes, shorter than the 776 of a header)";
    return 0;
  }
  return 1;
}

std::string Printable(const char* text, size_t size) {
  std::string out;
  // Stops at the first zero byte or at size, so a field filled to its last byte needs no
  // terminator. Bytes outside printable ASCII become '?', whether char is signed or not, which
  // keeps control codes off the terminal.
  for (size_t k = 0; k < size && text[k]; ++k) out += text[k] >= 32 && text[k] < 127 ? text[k] : '?';
  return out;
}

// Reads the record of index: 1, or 0 with the problem.
int ReadRecordOf(std::span<const uint8_t> bytes, uint32_t index, int64_t& offset, PackedDibHead& head,
                 PackedDib& dib, std::string& problem) {
  MemoryBytes memory{bytes};
  ByteSource source = MemorySource(memory);
  if (!PointFileToTheme(source, index)) {
    problem = "index " + std::to_string(index) + ": record table entry or offset beyond the end of the file";
    return 0;
  }
  // PointFileToTheme has left the source at the start of the record, so its position is the offset
  // to report. It must be taken before ReadPackedDibRecord uses the source.
  offset = memory.position;
  if (bytes.size() - static_cast<size_t>(offset) < kPackedDibHeadSize) {
    problem = "index " + std::to_string(index) + ": truncated record";
    return 0;
  }
  // The head is read straight from the bytes, which leaves the source where it is for the full
  // read below. Having it first lets the error message give kind and sizes even when the picture
  // cannot be decoded.
  head = ReadPackedDibHead(bytes.data() + offset);
  if (!ReadPackedDibRecord(source, dib)) {
    problem = "index " + std::to_string(index) + ": bad picture record (kind " + std::to_string(head.kind) +
              ", " + std::to_string(head.compressed) + " compressed, " + std::to_string(head.expanded) +
              " expanded)";
    return 0;
  }
  return 1;
}

int CommandInfo(int argc, char** argv) {
  if (argc != 1) return Usage("info takes FILE");
  std::vector<uint8_t> bytes;
  ThemeHeader header;
  std::string problem;
  if (!OpenTheme(argv[0], bytes, header, problem)) return Bad(argv[0], problem);
  std::printf("tag %s\nversion %s\nfirst %" PRIu32 "\nlast %" PRIu32 "\n",
              Printable(header.tag, sizeof header.tag).c_str(),
              Printable(header.version, sizeof header.version).c_str(), header.first, header.last);
  // The order is checked before the loop, which stops only when index equals last and would
  // otherwise run on past it.
  if (header.last < header.first) return Bad(argv[0], "bad header (last index below first)");
  // There is no loop condition because index <= last would always hold for a last index of
  // 4294967295; the test at the end leaves before the increment can wrap to 0.
  for (uint32_t index = header.first;; ++index) {
    int64_t offset = 0;
    PackedDibHead head;
    PackedDib dib;
    if (!ReadRecordOf(bytes, index, offset, head, dib, problem)) {
      // Pushes out the lines already listed, so that they come before the error message when
      // stdout and stderr go to the same place.
      std::fflush(stdout);
      return Bad(argv[0], problem);
    }
    std::printf("index %" PRIu32 ": offset %" PRId64 ", kind %d, %" PRIu32 " compressed, %" PRIu32
                " expanded, %" PRId32 " x %" PRId32 ", %u bits\n",
                index, offset, head.kind, head.compressed, head.expanded, dib.width, dib.height, dib.bitCount);
    if (index == header.last) break;
  }
  return kExitOk;
}

int CommandExtract(int argc, char** argv) {
  if (argc != 3) return Usage("extract takes FILE INDEX OUT.bmp");
  uint32_t index;
  if (!ParseIndex(argv[1], index)) return Usage(std::string("INDEX must be 0-4294967295, not ") + argv[1]);
  std::vector<uint8_t> bytes;
  ThemeHeader header;
  std::string problem;
  if (!OpenTheme(argv[0], bytes, header, problem)) return Bad(argv[0], problem);
  // Both ends of the range are inclusive, so a file with first 5 and last 7 accepts 5, 6 and 7. If
  // last is below first, every index is refused.
  if (index < header.first || index > header.last)
    return Bad(argv[0], "index " + std::to_string(index) + " out of range (" + std::to_string(header.first) +
                            "-" + std::to_string(header.last) + ")");
  int64_t offset;
  PackedDibHead head;
  PackedDib dib;
  if (!ReadRecordOf(bytes, index, offset, head, dib, problem)) return Bad(argv[0], problem);
  // extract writes the decoded bitmap, not the stored record, so the picture comes out
  // uncompressed with a .bmp file header in front.
  if (!WriteWholeFile(argv[2], BmpFromPackedDib(dib.data, dib.bitsOffset), problem)) return Bad(argv[2], problem);
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // The arguments come from the wide command line as UTF-8, the form every path takes in
  // the file layer, so a name outside the code page opens too; the rest is ASCII.
  std::vector<std::string> arguments;
  // Both vectors live to the end of main because argv will point into them while the commands run.
  std::vector<char*> pointers;
  int wideCount = 0;
  if (LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wideCount)) {
    for (int i = 0; i < wideCount; ++i) arguments.push_back(NarrowPath(wide[i]));
    LocalFree(wide);
    // The converted arguments are used only if their count agrees with argc; otherwise the
    // original argv stays in place.
    if (wideCount == argc) {
      // The pointers are collected only after the last push_back, since growth of the vector can
      // move the strings and leave earlier pointers dangling.
      for (std::string& argument : arguments) pointers.push_back(argument.data());
      // Keeps the rule that argv[argc] is a null pointer.
      pointers.push_back(nullptr);
      argv = pointers.data();
    }
  }
#endif
  if (argc < 2) return Usage("no command");
  const std::string command = argv[1];
  // Each command gets the arguments after its own name, so its argv[0] is its first operand and
  // not the program.
  if (command == "implode") return CommandImplode(argc - 2, argv + 2);
  if (command == "explode") return CommandExplode(argc - 2, argv + 2);
  if (command == "build") return CommandBuild(argc - 2, argv + 2);
  if (command == "anim") return CommandAnim(argc - 2, argv + 2);
  if (command == "info") return CommandInfo(argc - 2, argv + 2);
  if (command == "extract") return CommandExtract(argc - 2, argv + 2);
  return Usage("unknown command " + command);
}
