/*
 * Defines the one shell state object that the program shares.
 */
#include "base/shell_state.h"

ShellState shell;
