#pragma once
// Whether a path names a reachable directory, tested by changing to it and back.

// 1 when path names a reachable directory, else 0. A bare drive "X:" tests that drive's
// current directory. Unless showCriticalErrors, the system's critical-error box (an
// empty disk drive) is kept away. The current directory is the same afterwards.
int DirectoryExists(const char* path, int showCriticalErrors);
