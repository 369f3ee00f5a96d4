#pragma once
// Counts heap allocations of the whole program by replacing the global operator new.
// Include it from exactly one source file of a benchmark or test program.
#include <atomic>
#include <cstdlib>
#include <new>

// Our operator new hands out malloc'ed memory, so free is the matching release; GCC
// cannot see that once the replacements inline.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace alloc_counter {
inline std::atomic<long> count{0};

inline void* allocate(std::size_t size) noexcept {
    count.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
inline void* allocateOrThrow(std::size_t size) {
    if (void* p = allocate(size)) return p;
    throw std::bad_alloc();
}
}  // namespace alloc_counter

void* operator new(std::size_t size) { return alloc_counter::allocateOrThrow(size); }
void* operator new[](std::size_t size) { return alloc_counter::allocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return alloc_counter::allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return alloc_counter::allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
