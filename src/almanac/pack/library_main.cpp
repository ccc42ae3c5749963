// Called when the pack is unloaded; the pack keeps nothing that needs it. Kept apart
// from the entry points, whose file sees the support library's own WEP import.
#include <windows.h>

extern "C" __declspec(dllexport) int WINAPI WEP(int) { return 1; }
