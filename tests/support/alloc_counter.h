#pragma once
// Counts the heap allocations of the whole program: a test or benchmark program that links
// cv_alloc_counter and reads these counters has every allocation counted.
//
// count: every call of the malloc family. operator new, the C and C++ libraries and Bullet's
// default allocator all end there. The counting malloc forwards to glibc's own; under
// AddressSanitizer, whose allocator serves malloc, its allocation hook counts instead.
// bullet: every allocation through Bullet's aligned allocator (btAlignedAlloc, the operator new
// of Bullet's classes and its arrays), hooked with btAlignedAllocSetCustom.
#include <atomic>

namespace alloc_counter {

extern std::atomic<long> count;
extern std::atomic<long> bullet;

}  // namespace alloc_counter
