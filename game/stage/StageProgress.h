// StageProgress: the stage table seen through the player's progress: the order stages are played
// in, which are cleared, open or locked, where PLAY goes on, and the results it records.
#pragma once

#include <vector>

#include "game/master/MasterStageCollection.h"
#include "game/save/ProgressRecord.h"
#include "game/stage/StageStars.h"

class StagePlayData;

struct StageProgress {
  /// A new game begins here.
  static constexpr int FIRST_STAGE_ID = 1;

  enum class State {
    Cleared,  ///< played again at will; shows its stars
    Open,     ///< the first stage of the order not cleared: where PLAY goes on
    Locked,   ///< later ones, until the stages before them are cleared
  };
  struct Entry {
    int id = 0;
    State state = State::Locked;
    int stars = 0;  ///< the best result of a cleared stage, else 0
    bool operator==(const Entry&) const = default;
  };

  /// The ids of the table in play order: from stage 1 along each record's `next` (a loop ends
  /// where it comes back), then the records that chain does not reach, in stored order.
  static std::vector<int> PlayOrder(const Master::MasterStageCollection& table);
  /// Every stage of `order` with its state and stars in `record`.
  static std::vector<Entry> Entries(const std::vector<int>& order, const ProgressRecord& record);
  /// Where PLAY starts: the first stage of `order` not cleared; the first of all again once every
  /// one is (a new game, as after the last stage).
  static int ContinueAt(const std::vector<int>& order, const ProgressRecord& record);

  /// Keeps the attempt decided in `data` (StagePlayData::decided) in the player's progress
  /// (ProgressStore): a clear with its stars and the balls it lost; a failure keeps nothing.
  static void RecordResult(const StagePlayData& data);
};
