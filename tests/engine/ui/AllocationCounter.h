// Counts every allocation of the test program (operator new is replaced in AllocationCounter.cpp).
#pragma once

/// Allocations so far through operator new, in any thread.
long AllocationCount();
