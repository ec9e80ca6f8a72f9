/*
 * Checks that debug options act as a process-wide map from exact name to int, where an unset name
 * reads 0 and the last value set wins.
 */
#include "game/debug/DebugManager.h"

#include <gtest/gtest.h>

#include <climits>

// The registry is one for the process: each test uses names of its own.
TEST(DebugManagerTest, OptionsReadZeroUntilSetAndKeepTheirLastValue) {
  DebugManager& debug = DebugManager::Instance();
  EXPECT_EQ(&debug, &DebugManager::Instance());
  EXPECT_EQ(debug.Get("test.never"), 0);
  EXPECT_EQ(debug.Get(DebugManager::DEBUG_NPC_RECORD_MODE), 0);

  debug.Set("test.twice", 5);
  debug.Set("test.twice", -3);
  EXPECT_EQ(debug.Get("test.twice"), -3);
  debug.Set("test.zero", 0);
  EXPECT_EQ(debug.Get("test.zero"), 0);
  debug.Set("test.range", INT_MIN);
  EXPECT_EQ(debug.Get("test.range"), INT_MIN);
}

TEST(DebugManagerTest, NamesAreExactTextCaseAndEmptyIncluded) {
  DebugManager& debug = DebugManager::Instance();
  debug.Set("test.Case", 1);
  debug.Set("test.case", 2);
  debug.Set("", 7);
  // The explicit length keeps the embedded NUL: 8 characters, the NUL and the x make 10. Without
  // it the name would end at "test.nul".
  debug.Set(std::string("test.nul\0x", 10), 9);
  EXPECT_EQ(debug.Get("test.Case"), 1);
  EXPECT_EQ(debug.Get("test.case"), 2);
  EXPECT_EQ(debug.Get("TEST.CASE"), 0);
  EXPECT_EQ(debug.Get(""), 7);
  EXPECT_EQ(debug.Get("test.nul"), 0);
  EXPECT_EQ(debug.Get(std::string("test.nul\0x", 10)), 9);
}
