// The tests' and benchmarks' view of the engine's allocation counter, counting from the start.
#include "tests/support/AllocationCounter.h"

#include "engine/alloc/AllocationCounter.h"

namespace {
const bool g_counting = (engine::AllocationCounter::Enable(), true);
}  // namespace

long support::AllocationCount() { return engine::AllocationCounter::Total(); }
