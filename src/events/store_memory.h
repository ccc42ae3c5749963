#pragma once
// The allocator behind every block of the event store (records, lists, indexes, the
// pool) and the event file's buffers. Tests install a hook to make a chosen
// allocation fail; the default is malloc and free.
#include <cstddef>

using StoreAllocFn = void* (*)(size_t size);
using StoreFreeFn = void (*)(void* block);

// Installs the hook; nullptr for either restores malloc and free.
void SetStoreAllocator(StoreAllocFn allocate, StoreFreeFn release);

// A block of size bytes, or nullptr. Sets no message: callers do.
void* StoreAlloc(size_t size);
// The same, zero-filled.
void* StoreAllocZeroed(size_t size);
// Frees a block from StoreAlloc; nullptr is ignored.
void StoreFree(void* block);
