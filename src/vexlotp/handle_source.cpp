/*
 * Adapts a Win32 file handle to the four callbacks of a ByteSource, each reporting failure as -1.
 * The context is a pointer to the caller's HANDLE variable, which must therefore outlive the
 * source.
 */
#include "vexlotp/handle_source.h"

namespace {

HANDLE Of(void* context) { return *static_cast<HANDLE*>(context); }

int64_t HandleRead(void* context, void* buffer, size_t size) {
  DWORD got = 0;
  // One call asks for at most 1 GiB, so the count fits a DWORD; larger requests come back short.
  const DWORD want = size > 0x40000000u ? 0x40000000u : static_cast<DWORD>(size);
  if (!ReadFile(Of(context), buffer, want, &got, nullptr)) return -1;
  return got;
}

int64_t HandleSeek(void* context, int64_t position) {
  LARGE_INTEGER to, now;
  to.QuadPart = position;
  if (position < 0 || !SetFilePointerEx(Of(context), to, &now, FILE_BEGIN)) return -1;
  return now.QuadPart;
}

int64_t HandleTell(void* context) {
  LARGE_INTEGER zero{}, now;
  if (!SetFilePointerEx(Of(context), zero, &now, FILE_CURRENT)) return -1;
  return now.QuadPart;
}

int64_t HandleSize(void* context) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(Of(context), &size)) return -1;
  return size.QuadPart;
}

}  // namespace

ByteSource HandleSource(HANDLE& file) { return ByteSource{&file, HandleRead, HandleSeek, HandleTell, HandleSize}; }
