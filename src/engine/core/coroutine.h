#pragma once
// C++20 coroutines from <coroutine>; where the standard library has them only as
// <experimental/coroutine> (Emscripten's libc++ 14), the same types under their standard names.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
