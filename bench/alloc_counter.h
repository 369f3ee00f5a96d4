#pragma once
// Counts heap allocations of the whole program by replacing the global operator new.
// Include it from exactly one source file of a benchmark program.
#include <atomic>
#include <cstdlib>
#include <new>

// Our operator new hands out malloc'ed memory, so free is the matching release.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace alloc_counter {
inline std::atomic<long> count{0};
}  // namespace alloc_counter

void* operator new(std::size_t size) {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
