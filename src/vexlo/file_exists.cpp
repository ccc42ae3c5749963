/*
 * Judges a path by its attributes without opening the file; null and empty paths give FALSE.
 */
#include "vexlo/vexlo.h"

VEXLOAPI BOOL WINAPI UTILFILEEXISTS(const char* path) {
  if (!path || !*path) return FALSE;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
