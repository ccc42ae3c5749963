#pragma once
// The window classes of the program's own controls, registered once at start-up.
#include <windows.h>

// Registers "animicon", "xlistbox" and "xspinbtn", in that order. 1 when all are
// registered, 0 at the first failure.
int RegisterControlClasses(HINSTANCE instance);
// Unregisters them again at shut-down.
void UnregisterControlClasses(HINSTANCE instance);
