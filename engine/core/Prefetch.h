// Prefetch: asks the memory for an object before a loop reaches it, so that the loads of a loop over
// many small objects (every ball's, after every physics step) overlap instead of waiting in turn.
#pragma once

namespace engine {

/// The cache lines of [p, p + bytes), bytes at most 256; nothing for null.
/// A hint only: it never faults, so a pointer that turns out to be stale does no harm.
///
/// Always inlined: GCC finds that a call to it has no effect it can see and drops the call
/// before inlining it, prefetches and all.
[[gnu::always_inline]] inline void Prefetch(const void* p, unsigned bytes = 64) {
#if defined(__GNUC__) || defined(__clang__)
  if (!p) return;
  const auto* c = static_cast<const char*>(p);
  for (unsigned offset = 0; offset < bytes && offset < 256; offset += 64) __builtin_prefetch(c + offset);
#else
  (void)p;
  (void)bytes;
#endif
}

}  // namespace engine
