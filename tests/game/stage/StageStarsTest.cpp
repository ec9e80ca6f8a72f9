// Stars for an attempt: the same rule for the result and the stage select.
#include "game/stage/StageStars.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* what;
  StageStars::Attempt attempt;
  int stars;
};

TEST(StageStarsTest, AClearEarnsStarsByTheBallsItLostAndTheExtraBlock) {
  // Each attempt gives cleared, needed, lost and extra block, in that order. Rows pair up around
  // the limits: with 8 needed, 2 lost keeps three stars and 3 lost gives two; with 6 needed, 6
  // lost gives two and 7 gives one. The extra block costs a star, but never a clear's last one.
  const Case cases[] = {
      {"failed, however little it lost", {false, 6, 0, false}, 0},
      {"nothing lost", {true, 6, 0, false}, 3},
      {"a quarter of the need lost", {true, 8, 2, false}, 3},
      {"just over a quarter", {true, 8, 3, false}, 2},
      {"a small stage may lose one ball", {true, 3, 1, false}, 3},
      {"a small stage losing two", {true, 3, 2, false}, 2},
      {"as many lost as needed", {true, 6, 6, false}, 2},
      {"more lost than needed", {true, 6, 7, false}, 1},
      {"nothing lost, but the ad's block", {true, 6, 0, true}, 2},
      {"the ad's block and many lost", {true, 6, 9, true}, 1},
      {"a record needing nothing counts as needing one", {true, 0, 1, false}, 3},
      {"a negative count is no loss", {true, 4, -2, false}, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(StageStars::For(c.attempt), c.stars) << c.what;
}

TEST(StageStarsTest, StarsNeverRiseAsMoreBallsAreLost) {
  for (int needed : {1, 3, 7, 20})
    for (bool extra : {false, true}) {
      // Starts over for each pair, as stars may rise again when the loss returns to 0; starting at
      // MAX makes the first comparison check the upper bound.
      int last = StageStars::MAX;
      // Runs well past the need, where one star is left: 0 to 21 for a need of 7.
      for (int lost = 0; lost <= 3 * needed; ++lost) {
        const int stars = StageStars::For({true, needed, lost, extra});
        EXPECT_GE(stars, 1);
        EXPECT_LE(stars, last) << "needed " << needed << ", lost " << lost;
        last = stars;
      }
    }
}

}  // namespace
