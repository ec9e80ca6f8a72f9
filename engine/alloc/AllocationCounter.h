// Counts heap allocations at the C allocator, for the programs that link the object library
// engine_alloc: the game (for --frame-stats), the tests and the benchmarks.
#pragma once

namespace engine::AllocationCounter {

/// Starts counting. Until then each allocation costs one test of a flag, so a program that
/// links the counter but never asks runs as fast as one without it.
void Enable();
bool Enabled();
/// Heap allocations counted so far in the whole program, in any thread.
long Total();
/// Heap allocations counted so far in the calling thread.
long ThisThread();

}  // namespace engine::AllocationCounter
