/*
 * Routes allocation and release through two hooks replaced only as a pair; a block still held
 * across a swap goes to the new release function.
 */
#include "events/store_memory.h"

#include <cstdlib>
#include <cstring>

namespace {
// malloc(0) may return nullptr, which callers would take for a failed allocation.
void* DefaultAlloc(size_t size) { return std::malloc(size == 0 ? 1 : size); }
void DefaultFree(void* block) { std::free(block); }

StoreAllocFn allocHook = DefaultAlloc;
StoreFreeFn freeHook = DefaultFree;
}  // namespace

void SetStoreAllocator(StoreAllocFn allocate, StoreFreeFn release) {
  if (allocate == nullptr || release == nullptr) {
    allocHook = DefaultAlloc;
    freeHook = DefaultFree;
    return;
  }
  allocHook = allocate;
  freeHook = release;
}

void* StoreAlloc(size_t size) { return allocHook(size); }

void* StoreAllocZeroed(size_t size) {
  void* block = allocHook(size);
  if (block != nullptr) std::memset(block, 0, size);
  return block;
}

void StoreFree(void* block) {
  if (block != nullptr) freeHook(block);
}
