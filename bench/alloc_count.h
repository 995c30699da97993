#pragma once
// Counts every heap allocation of the process, SDL's and pixman's included: they all
// go through malloc. Include this header in one file of a benchmark executable only; it
// replaces malloc, calloc and realloc for the whole program. A frame's allocations are
// the difference of two readings around it.
#include <atomic>
#include <cstddef>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
}

namespace bench {
inline std::atomic<long long> gAllocations{0};
inline long long allocationsSoFar() { return gAllocations.load(std::memory_order_relaxed); }
}  // namespace bench

extern "C" {
void* malloc(size_t n) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) {
  bench::gAllocations.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
}
