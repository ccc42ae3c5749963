#pragma once
// Shared by the file interface's implementations: the test hook's write budget.
#include <cstddef>

// How many of wanted bytes may still be written; takes them from the budget.
size_t FileTakeWriteBudget(size_t wanted);
