// Counts every heap allocation of the program it is linked into (tridrop_allocation_counter): operator new
// in every form, malloc, calloc, realloc, the aligned ones, so Bullet's too; a steady frame must make none.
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
