#pragma once
// Joins the program's modules to the shell: the views into the book's table, the
// dialogs into the command table, the alarm scheduler into the mode switch.

// Called once at start-up before the book is built.
void RegisterProgramParts();
