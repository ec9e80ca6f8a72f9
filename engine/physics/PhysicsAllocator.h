// Bullet's heap memory, recycled through free lists by block size.
#pragma once

#include <cstddef>

namespace engine {

/// In play Bullet frees and allocates the same blocks over and over: a pooled ball that comes
/// back into play gets a new broadphase proxy and tree nodes, a ball meeting a goal cup new
/// collision arrays. Served from free lists, those take back the blocks freed earlier, so a
/// steady frame makes no heap allocation. The lists are for the whole process and never shrink:
/// they hold at most what Bullet once had in use at the same time.
class PhysicsAllocator {
 public:
  /// Routes Bullet's allocations through the free lists; once per process, thread-safe. Every
  /// PhysicsWorld calls it; code that uses Bullet directly calls it before its first Bullet
  /// object so that both run on the same memory. Blocks Bullet allocated before are freed right.
  static void Install();
  /// Blocks waiting in the free lists.
  static std::size_t FreeBlocks();
};

}  // namespace engine
