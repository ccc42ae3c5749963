#pragma once
// The entry points every theme pack's library exports, declared once for all of them; each
// pack defines them and its .def file gives them their ordinals.
#include <windows.h>

#include <cstdint>

extern "C" {
__declspec(dllexport) int16_t WINAPI TPINITIALIZE(HWND theme, HINSTANCE pack, const RECT* picture,
                                                  const RECT* page, int16_t childId, const char* section);
__declspec(dllexport) int16_t WINAPI TPTERMINATE(HWND mainWindow);
__declspec(dllexport) int16_t WINAPI TPSETDATE(int16_t day, int16_t month, int16_t year);
__declspec(dllexport) int16_t WINAPI TPSETACTIVE(int16_t active, int16_t* packPaintsPage);
__declspec(dllexport) LRESULT CALLBACK TPWNDPROC(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
}
