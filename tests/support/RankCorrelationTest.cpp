// Spearman's rank correlation against values worked out by hand.
#include "tests/support/RankCorrelation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

using V = std::vector<double>;

TEST(RankCorrelation, TiedValuesShareTheMeanOfTheirRanks) {
  EXPECT_EQ(support::Ranks({30, 10, 20, 10}), (V{4, 1.5, 3, 1.5}));
  EXPECT_EQ(support::Ranks({5, 5, 5}), (V{2, 2, 2}));
}

TEST(RankCorrelation, MatchesHandWorkedValues) {
  struct Case {
    V a, b;
    double expected;
  };
  const Case cases[] = {
      {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
      {{1, 2, 3, 4}, {400, 30, 2, 1}, -1.0},
      // Only the order counts, not the size of the steps.
      {{1, 2, 3, 4, 5}, {1, 100, 101, 102, 1e6}, 1.0},
      // d = (0, 0, 1, -1, 0): 1 - 6 * 2 / (5 * 24) = 0.9.
      {{1, 2, 3, 4, 5}, {1, 2, 4, 3, 5}, 0.9},
      // With a tie: ranks (1, 2, 3, 4) against (1.5, 1.5, 3, 4), Pearson's of the ranks.
      {{1, 2, 3, 4}, {7, 7, 8, 9}, 4.5 / std::sqrt(5.0 * 4.5)},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(support::Spearman(c.a, c.b), c.expected, 1e-12);
  }
}

TEST(RankCorrelation, RefusesListsWithNoOrderToCompare) {
  EXPECT_THROW(support::Spearman({1, 2}, {1, 2, 3}), std::invalid_argument);
  EXPECT_THROW(support::Spearman({1}, {1}), std::invalid_argument);
  EXPECT_THROW(support::Spearman({1, 2, 3}, {4, 4, 4}), std::invalid_argument);
}

}  // namespace
