// Counts every heap allocation of the program it is linked into: all forms of operator new,
// malloc, calloc, realloc, the aligned allocators, and so also Bullet's (which go to malloc).
#pragma once

/// Heap allocations made so far by the whole program, in any thread. Compare two readings
/// around a steady frame: any difference is an allocation made on that frame's path.
long AllocationCount();
