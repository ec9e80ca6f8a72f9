// The stage table through the player's progress: play order, open and locked stages, where PLAY
// goes on, and what an attempt's result counts.
#include "game/stage/StageProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/save/ProgressStore.h"
#include "game/stage/StagePlayData.h"

namespace {

using State = StageProgress::State;
using Ids = std::vector<int>;

/// A table of records with these ids and nexts, in this stored order.
std::shared_ptr<Master::MasterStageCollection> Table(const std::vector<std::pair<int, int>>& links) {
  // The table goes through the JSON loader rather than being filled by hand. One link {1, 2}
  // becomes {"masterArray":[{"id":1,"next":2,"totalBall":4,"red":2}]}, with a comma before every
  // record but the first.
  std::string text = R"({"masterArray":[)";
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i) text += ",";
    text += R"({"id":)" + std::to_string(links[i].first) + R"(,"next":)" + std::to_string(links[i].second) +
            R"(,"totalBall":4,"red":2})";
  }
  return Master::MasterStageCollection::LoadFromJson(text + "]}");
}

ProgressRecord Cleared(const std::vector<std::pair<int, int>>& idAndStars) {
  ProgressRecord record;
  for (auto [id, stars] : idAndStars) record.Merge({.id = id, .stars = stars, .lost = 0});
  return record;
}

// Each link is an id and its next, where -1 ends the chain; `order` is the ids expected back.
struct OrderCase {
  const char* what;
  std::vector<std::pair<int, int>> links;
  Ids order;
};

TEST(StageProgressTest, ThePlayOrderFollowsTheChainFromStageOneThenTakesWhatItMissesInStoredOrder) {
  const OrderCase cases[] = {
      {"a chain in stored order", {{1, 2}, {2, 3}, {3, -1}}, {1, 2, 3}},
      {"a chain stored out of order", {{3, -1}, {1, 4}, {4, 2}, {2, 3}}, {1, 4, 2, 3}},
      {"a loop ends where it comes back", {{1, 2}, {2, 1}, {3, -1}}, {1, 2, 3}},
      {"records the chain does not reach follow it", {{5, -1}, {1, -1}, {9, 5}}, {1, 5, 9}},
      {"a next naming no record ends the chain", {{1, 7}, {2, -1}}, {1, 2}},
      {"no stage 1: stored order", {{4, 2}, {2, -1}}, {4, 2}},
  };
  // In the loop case 1 leads to 2 and 2 back to 1, already taken, so the walk stops and 3 is
  // appended. With {5, -1}, {1, -1}, {9, 5} the walk ends at 1, then 5 and 9 follow as stored: the
  // link from 9 to 5 does not reorder them.
  for (const OrderCase& c : cases) EXPECT_EQ(StageProgress::PlayOrder(*Table(c.links)), c.order) << c.what;
}

// `cleared` pairs a stage id with its stars; `continueAt` is a stage id, not a position in the
// order.
struct EntriesCase {
  const char* what;
  std::vector<std::pair<int, int>> cleared;
  std::vector<StageProgress::Entry> entries;
  int continueAt;
};

TEST(StageProgressTest, ClearedStagesShowTheirStarsTheFirstOtherIsOpenAndTheRestLocked) {
  const Ids order{1, 2, 3, 4};
  // At most one stage is open: the first in play order without a clear. With 1 and 3 cleared that
  // is 2, so 4 stays locked although the stage just before it is cleared. PLAY goes to the open
  // stage, or to the first when none is left.
  const EntriesCase cases[] = {
      {"a new player",
       {},
       {{1, State::Open, 0}, {2, State::Locked, 0}, {3, State::Locked, 0}, {4, State::Locked, 0}},
       1},
      {"two cleared",
       {{1, 3}, {2, 1}},
       {{1, State::Cleared, 3}, {2, State::Cleared, 1}, {3, State::Open, 0}, {4, State::Locked, 0}},
       3},
      {"a gap: the stage before a cleared one is the open one",
       {{1, 2}, {3, 2}},
       {{1, State::Cleared, 2}, {2, State::Open, 0}, {3, State::Cleared, 2}, {4, State::Locked, 0}},
       2},
      {"every stage cleared: PLAY begins again at the first",
       {{1, 1}, {2, 2}, {3, 3}, {4, 1}},
       {{1, State::Cleared, 1}, {2, State::Cleared, 2}, {3, State::Cleared, 3}, {4, State::Cleared, 1}},
       1},
      {"clears of stages the table no longer has change nothing",
       {{8, 3}, {1, 3}},
       {{1, State::Cleared, 3}, {2, State::Open, 0}, {3, State::Locked, 0}, {4, State::Locked, 0}},
       2},
  };
  for (const EntriesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const ProgressRecord record = Cleared(c.cleared);
    EXPECT_EQ(StageProgress::Entries(order, record), c.entries);
    EXPECT_EQ(StageProgress::ContinueAt(order, record), c.continueAt);
  }
}

TEST(StageProgressTest, AResultKeepsTheDecidedClearWithItsStarsAndNothingOfAFailure) {
  ProgressStore& store = ProgressStore::Instance();
  store.Open(std::nullopt);  // memory only
  StagePlayData data;
  // Stage 7 has goals of 3 red and 2 blue, with green at -1 not playing, which gives the 5 needed
  // in the attempts below.
  data.masterStage = std::make_shared<Master::MasterStage>(7, -1, 0.0f, 0, 12, 2, 3, -1, 2, engine::Vec3{},
                                                           engine::Vec3{}, engine::Vec3{});
  StageProgress::RecordResult(data);
  EXPECT_EQ(store.Record().Find(7), nullptr) << "nothing decided yet";

  // No ball is lost here, so only `cleared` being false can keep this attempt out of the store.
  data.decided = StageStars::Attempt{.cleared = false, .needed = 5, .lost = 0, .extraBlock = false};
  StageProgress::RecordResult(data);
  EXPECT_EQ(store.Record().Find(7), nullptr) << "a failure keeps nothing";

  // Lost as it stood at the decision; the counters at the result may say more were lost since.
  data.launchBallNum = 30;
  data.decided = StageStars::Attempt{.cleared = true, .needed = 5, .lost = 2, .extraBlock = true};
  StageProgress::RecordResult(data);
  const ClearedStage* kept = store.Record().Find(7);
  ASSERT_NE(kept, nullptr);
  // The first check ties the stored stars to the shared star rule, the second pins its value for
  // this attempt, so a change of the rule shows up here too.
  EXPECT_EQ(kept->stars, StageStars::For(*data.decided));
  EXPECT_EQ(kept->stars, 2);
  EXPECT_EQ(kept->lost, 2);
  // The store is a single shared instance, so without a fresh opening the clear of stage 7 could
  // reach later tests.
  store.Open(std::nullopt);
}

}  // namespace
