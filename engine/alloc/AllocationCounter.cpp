// Counting at the C allocator catches what counting operator new alone misses: Bullet's own
// allocator, the C library and anything else that calls malloc; operator new reaches it too.
#include "engine/alloc/AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace {
std::atomic<bool> g_enabled{false};
std::atomic<long> g_allocations{0};
#if defined(__ELF__)
// Initial-exec: reaching it never allocates (a dynamic TLS block would, inside malloc).
thread_local long t_allocations __attribute__((tls_model("initial-exec"))) = 0;
#else
thread_local long t_allocations = 0;
#endif

inline void Counted() {
  if (!g_enabled.load(std::memory_order_relaxed)) return;
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  ++t_allocations;
}
}  // namespace

namespace engine::AllocationCounter {
void Enable() { g_enabled.store(true, std::memory_order_relaxed); }
bool Enabled() { return g_enabled.load(std::memory_order_relaxed); }
long Total() { return g_allocations.load(std::memory_order_relaxed); }
long ThisThread() { return t_allocations; }
}  // namespace engine::AllocationCounter

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns malloc and its relatives; it reports each allocation through a hook
// (declared here: GCC does not install the sanitizer headers).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                                         void (*onFree)(const volatile void*));

namespace {
void OnMalloc(const volatile void*, std::size_t) { Counted(); }
void OnFree(const volatile void*) {}
const int g_hooked = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);
}  // namespace

#elif defined(__GLIBC__)
// The program's own definitions take the place of the C library's for every shared library
// too; they count and hand over to the C library's allocator, so memory stays interchangeable.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) noexcept {
  Counted();
  return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
  Counted();
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
  if (size > 0 || !p) Counted();  // realloc(p, 0) only frees
  return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  return realloc(p, bytes);
}

void free(void* p) noexcept { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size) noexcept {
  Counted();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
  Counted();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Counted();
  void* p = __libc_memalign(alignment, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  Counted();
  return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
  Counted();
  return __libc_pvalloc(size);
}
}  // extern "C"
#else
// Elsewhere only operator new is counted: every form of it ends in these two.
#include <new>

// These replace the global allocator, so new and free do pair up here; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  Counted();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align) {
  Counted();
  const auto a = static_cast<std::size_t>(align);
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#endif
