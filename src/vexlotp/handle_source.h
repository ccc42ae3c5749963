#pragma once
// A Win32 file handle read as a ByteSource.
#include <windows.h>

#include "vexlotp/byte_source.h"

ByteSource HandleSource(HANDLE& file);
