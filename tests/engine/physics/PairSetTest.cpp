// The set of touching pairs behind the contact begins: one key a pair, emptied each step, no
// growth once it has room.
#include "engine/physics/PairSet.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/AllocationCounter.h"

namespace engine {
namespace {

// Checks the pair set through the cycle a physics step puts it through: Reset makes room and
// empties it, Insert adds keys and tells new from known, Contains looks them up, and Swap
// exchanges this step's set with the last one's.
TEST(PairSetTest, APairHasOneKeyEitherWayRoundAndDistinctPairsDoNot) {
  EXPECT_EQ(PairSet::Key(3, 9), PairSet::Key(9, 3));
  EXPECT_NE(PairSet::Key(3, 9), PairSet::Key(3, 10));
  EXPECT_NE(PairSet::Key(1, 2), PairSet::Key(2, 3));
  // Serials above 16 bits must not fold into each other.
  EXPECT_NE(PairSet::Key(0x10000, 1), PairSet::Key(1, 0x10001));
}

TEST(PairSetTest, HoldsWhatWasInsertedOnceUntilTheNextReset) {
  PairSet set;
  set.Reset(1000);
  for (uint32_t i = 1; i <= 1000; ++i) EXPECT_TRUE(set.Insert(PairSet::Key(i, i + 7)));
  // The pair inserted at i = 500, the other way round.
  EXPECT_FALSE(set.Insert(PairSet::Key(507, 500))) << "already there";
  EXPECT_EQ(set.Size(), 1000u);
  for (uint32_t i = 1; i <= 1000; ++i) ASSERT_TRUE(set.Contains(PairSet::Key(i + 7, i))) << i;
  // Inserted pairs differ by 7, so 1 and 9 were never paired; 2000 and 2007 fit that pattern but
  // lie beyond the loop.
  EXPECT_FALSE(set.Contains(PairSet::Key(1, 9)));
  EXPECT_FALSE(set.Contains(PairSet::Key(2000, 2007)));

  set.Reset(10);
  EXPECT_FALSE(set.Contains(PairSet::Key(1, 8))) << "emptied";
  EXPECT_EQ(set.Size(), 0u);
  EXPECT_TRUE(set.Insert(PairSet::Key(1, 8)));
}

TEST(PairSetTest, SwapHandsOverTheContentsBothWays) {
  PairSet last, next;
  last.Reset(4);
  next.Reset(4);
  last.Insert(PairSet::Key(1, 2));
  next.Insert(PairSet::Key(3, 4));
  next.Insert(PairSet::Key(5, 6));
  last.Swap(next);
  EXPECT_TRUE(last.Contains(PairSet::Key(3, 4)));
  EXPECT_TRUE(last.Contains(PairSet::Key(5, 6)));
  EXPECT_FALSE(last.Contains(PairSet::Key(1, 2)));
  EXPECT_TRUE(next.Contains(PairSet::Key(1, 2)));
  EXPECT_EQ(last.Size(), 2u);
  EXPECT_EQ(next.Size(), 1u);
}

TEST(PairSetTest, StepsThatFitTheRoomAlreadyMadeAllocateNothing) {
  PairSet touching, nextTouching;
  // Both sets get room for 300, because each swap changes which one is reset next.
  touching.Reset(300);
  nextTouching.Reset(300);
  const long allocations = support::AllocationsDuring([&] {
    for (uint32_t step = 0; step < 50; ++step) {
      // Asks for 200 up to 249 over the 50 steps, within the 300 already made.
      nextTouching.Reset(200 + step % 100);
      for (uint32_t i = 1; i <= 150; ++i) nextTouching.Insert(PairSet::Key(i, i + 1 + step % 3));
      touching.Swap(nextTouching);
    }
  });
  EXPECT_EQ(allocations, 0);
  // Just the last step's 150 pairs; earlier steps leave nothing behind.
  EXPECT_EQ(touching.Size(), 150u);
}

}  // namespace
}  // namespace engine
