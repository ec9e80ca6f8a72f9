// Counts every heap allocation of the program it is linked into (the target
// tridrop_allocation_counter): every form of operator new, malloc, calloc, realloc and the aligned
// allocators, and so also Bullet's, so that tests and benchmarks can hold a steady frame to
// allocating nothing.
#pragma once

namespace support {

/// Heap allocations made so far by the whole program, in any thread. Compare two readings
/// around a steady frame: any difference is an allocation made on that frame's path.
long AllocationCount();

/// The allocations made while `work` runs.
template <class Work>
long AllocationsDuring(Work&& work) {
  const long before = AllocationCount();
  work();
  return AllocationCount() - before;
}

}  // namespace support
