/*
 * Holds what the platforms share: a FileHandle gives up its file through FileClose when moved onto
 * or destroyed, and FileWrite draws on one write budget, where a negative value means no limit.
 */
#include "files/file_io.h"

#include <atomic>

#include "files/file_io_budget.h"

namespace {
std::atomic<int64_t> writeBudget{-1};
}

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    FileClose(*this);
    os = other.os;
    other.os = -1;
  }
  return *this;
}

FileHandle::~FileHandle() { FileClose(*this); }

void FileSetWriteBudget(int64_t bytes) { writeBudget = bytes; }

size_t FileTakeWriteBudget(size_t wanted) {
  int64_t budget = writeBudget.load();
  if (budget < 0) return wanted;
  size_t granted = static_cast<uint64_t>(budget) < wanted ? static_cast<size_t>(budget) : wanted;
  writeBudget = budget - static_cast<int64_t>(granted);
  return granted;
}
