#pragma once
// Finding, opening and checking the data file that holds a day's cartoon.
#include <windows.h>

#include <string>

#include "calendar/day_number.h"

// The data file's path for the date from the pack's profile section, relative values
// taken against the profile's folder; empty when no key names one.
std::wstring DataFilePath(const CalendarDate& date);
// Opens path for reading and checks its header (tag, version 01.00). 1 with file set, or
// 0 with file INVALID_HANDLE_VALUE.
int OpenDataFile(const std::wstring& path, const std::string& tag, HANDLE& file);
void CloseDataFile(HANDLE& file);
