#pragma once
// The window classes of the program's own controls, registered once at start-up.
#include <windows.h>

// Registers "animicon" and "xlistbox", in that order ("xspinbtn" joins them here once
// the spin control exists). 1 when all are registered, 0 at the first failure.
int RegisterControlClasses(HINSTANCE instance);
// Unregisters them again at shut-down.
void UnregisterControlClasses(HINSTANCE instance);
