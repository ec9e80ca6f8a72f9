// The counter sees every form of operator new and the C allocator, so a steady-frame test cannot
// miss one.
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {
// Runs small allocating calls through AllocationsDuring and checks how far the process-wide count
// moved. Expectations for allocating code are lower bounds, because one call may allocate more
// than once; code that allocates nothing must count exactly 0. Wide is aligned beyond what plain
// operator new promises, so creating one picks the overloads that take std::align_val_t. Drop and
// DropArray free what each case makes, so the cases leave nothing behind.
struct alignas(64) Wide {
  char bytes[64];
};

// Seen from outside, so the compiler cannot drop a new and its delete as a pair.
void* volatile g_seen = nullptr;
template <class T>
void Drop(T* p) {
  g_seen = p;
  delete p;
}
template <class T>
void DropArray(T* p) {
  g_seen = p;
  delete[] p;
}
}  // namespace

TEST(AllocationCounter, CountsEveryFormOfOperatorNew) {
  const struct {
    const char* form;
    void (*allocate)();
  } forms[] = {
      {"new", [] { Drop(new int(1)); }},
      {"new[]", [] { DropArray(new int[3]); }},
      {"nothrow new", [] { Drop(new (std::nothrow) int(1)); }},
      {"nothrow new[]", [] { DropArray(new (std::nothrow) int[3]); }},
      {"aligned new", [] { Drop(new Wide); }},
      {"aligned new[]", [] { DropArray(new Wide[2]); }},
      {"aligned nothrow new", [] { Drop(new (std::nothrow) Wide); }},
      {"aligned nothrow new[]", [] { DropArray(new (std::nothrow) Wide[2]); }},
      {"the library's", [] { std::make_shared<std::vector<int>>(100, 1); }},
  };
  // At least 1, not exactly 1: the make_shared case needs one block for the vector object and
  // another for its 100 ints.
  for (const auto& f : forms) EXPECT_GE(support::AllocationsDuring(f.allocate), 1) << f.form;
  int untouched = 0;
  EXPECT_EQ(support::AllocationsDuring([&] { untouched += 3; }), 0)
      << "nothing counted where nothing is allocated";
}

TEST(AllocationCounter, AlignedMemoryIsAlignedAndUsable) {
  std::unique_ptr<Wide[]> wide(new Wide[5]);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&wide[i]) % 64, 0u);
    wide[i].bytes[63] = static_cast<char>(i);
  }
  EXPECT_EQ(wide[4].bytes[63], 4);
}

TEST(AllocationCounter, CountsTheCAllocatorToo) {
  // A volatile pointer forces each result to be stored, so the compiler cannot remove an
  // allocation nobody reads. realloc takes over the malloc block, which leaves one block to free.
  void* volatile p = nullptr;
  EXPECT_GE(support::AllocationsDuring([&] { p = std::malloc(24); }), 1) << "malloc";
  EXPECT_GE(support::AllocationsDuring([&] { p = std::realloc(p, 4096); }), 1) << "realloc";
  std::free(p);
  EXPECT_GE(support::AllocationsDuring([&] { p = std::calloc(3, 8); }), 1) << "calloc";
  std::free(p);
  EXPECT_EQ(support::AllocationsDuring([] { std::free(nullptr); }), 0) << "free is no allocation";
}
