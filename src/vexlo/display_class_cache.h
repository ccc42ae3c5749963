#pragma once
// The screen's display class (UTILDISPLAYCLASS) as the program's own parts ask for it.
// UTILDISPLAYCLASS takes a screen display context and asks the display driver for the
// screen's size, trips to the driver that under Wine cost tens of microseconds each; the
// program asks in several places while it starts, so it keeps the answer until the
// display changes.

// The display class, asked for once and then kept.
int ProgramDisplayClass();
// Forgets the kept class: the next ProgramDisplayClass asks again. The main window calls
// it when the display's settings change.
void ForgetProgramDisplayClass();
