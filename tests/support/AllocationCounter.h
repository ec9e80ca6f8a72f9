// Counts every heap allocation of the program it is linked into (the target
// tridrop_allocation_counter replaces each form of the global operator new), so that tests and
// benchmarks can hold a steady frame to allocating nothing.
#pragma once

namespace support {

/// Calls so far of any form of operator new (plain, array, nothrow, aligned), in any thread.
long AllocationCount();

/// The allocations made while `work` runs.
template <class Work>
long AllocationsDuring(Work&& work) {
  const long before = AllocationCount();
  work();
  return AllocationCount() - before;
}

}  // namespace support
