/*
 * Counts heap allocations by standing in front of the allocator. Without AddressSanitizer the
 * malloc family is replaced and forwards to glibc; with it, a hook does the counting. Bullet's
 * aligned allocations are also counted apart, and as they end in malloc they raise both counters.
 */
#include "alloc_counter.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

namespace alloc_counter {

// Constant initialisation makes the counters ready before any dynamic initialiser allocates.
std::atomic<long> count{0};
std::atomic<long> bullet{0};

namespace {

void* bulletAllocate(std::size_t size) {
    bullet.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void bulletFree(void* p) { std::free(p); }
// The comma expression installs the hooks while this constant is initialised, before main.
const bool bulletHooked = (btAlignedAllocSetCustom(bulletAllocate, bulletFree), true);
}  // namespace

}  // namespace alloc_counter

#if defined(__SANITIZE_ADDRESS__)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace alloc_counter {
void countAllocation(const volatile void*, std::size_t) { count.fetch_add(1, std::memory_order_relaxed); }
void ignoreFree(const volatile void*) {}
const int mallocHooked = __sanitizer_install_malloc_and_free_hooks(countAllocation, ignoreFree);
}  // namespace alloc_counter
#else
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

// Calling malloc here would recurse. The blocks stay glibc's own, so free needs no replacement.
void* malloc(std::size_t size) noexcept {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t n, std::size_t size) noexcept {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    alloc_counter::count.fetch_add(1, std::memory_order_relaxed);
    return __libc_memalign(alignment, size);
}
// Counted once, inside memalign.
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept { return memalign(alignment, size); }
// Returns the error code instead of setting errno, and leaves *out untouched on failure.
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    void* p = memalign(alignment, size);
    if (!p) return 12;  // ENOMEM
    *out = p;
    return 0;
}
}
#endif
