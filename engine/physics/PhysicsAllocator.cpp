#include "engine/physics/PhysicsAllocator.h"

#include <LinearMath/btAlignedAllocator.h>
#include <malloc.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace engine {

namespace {

// Size classes: 16-byte steps up to 256 bytes (proxies, tree nodes, small arrays), then powers
// of two up to 64 KiB. Larger blocks are the world's big arrays, which grow rarely: plain malloc.
constexpr std::size_t STEP = 16;
constexpr std::size_t SMALL_LIMIT = 256;
constexpr int SMALL_CLASSES = static_cast<int>(SMALL_LIMIT / STEP);
constexpr int LARGE_CLASSES = 8;  // 512 .. 64 KiB
constexpr int CLASSES = SMALL_CLASSES + LARGE_CLASSES;
constexpr std::size_t LARGEST = SMALL_LIMIT << LARGE_CLASSES;

constexpr std::size_t ClassSize(int c) {
  return c < SMALL_CLASSES ? static_cast<std::size_t>(c + 1) * STEP : SMALL_LIMIT << (c - SMALL_CLASSES + 1);
}

/// The smallest class that holds `size` bytes (size <= LARGEST).
int ClassFor(std::size_t size) {
  if (size <= SMALL_LIMIT) return size == 0 ? 0 : static_cast<int>((size + STEP - 1) / STEP) - 1;
  int c = SMALL_CLASSES;
  while (ClassSize(c) < size) ++c;
  return c;
}

/// The largest class a block of `usable` bytes can serve, or -1 when it is too small or so much
/// larger than the largest class that keeping it would only waste memory.
int ClassOf(std::size_t usable) {
  if (usable < STEP || usable >= 2 * LARGEST) return -1;
  int c = CLASSES - 1;
  while (ClassSize(c) > usable) --c;
  return c;
}

struct FreeBlock {
  FreeBlock* next;
};

// Last in, first out: the block freed last is the one still in the cache.
std::mutex g_lock;
FreeBlock* g_lists[CLASSES] = {};
std::size_t g_freeBlocks = 0;

void* Allocate(std::size_t size) {
  if (size > LARGEST) return std::malloc(size);
  const int c = ClassFor(size);
  {
    std::lock_guard<std::mutex> hold(g_lock);
    if (FreeBlock* block = g_lists[c]) {
      g_lists[c] = block->next;
      --g_freeBlocks;
      return block;
    }
  }
  return std::malloc(ClassSize(c));
}

// The class comes from the block's usable size, not from a header of ours: a block Bullet got
// from plain malloc before Install() is classed and reused like any other.
void Release(void* p) {
  if (!p) return;
  const int c = ClassOf(malloc_usable_size(p));
  if (c < 0) {
    std::free(p);
    return;
  }
  auto* block = static_cast<FreeBlock*>(p);
  std::lock_guard<std::mutex> hold(g_lock);
  block->next = g_lists[c];
  g_lists[c] = block;
  ++g_freeBlocks;
}

}  // namespace

void PhysicsAllocator::Install() {
  static std::once_flag once;
  // Bullet's aligned allocator adds its alignment on top of these, so they need none of their own.
  std::call_once(once, [] { btAlignedAllocSetCustom(Allocate, Release); });
}

std::size_t PhysicsAllocator::FreeBlocks() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_freeBlocks;
}

}  // namespace engine
