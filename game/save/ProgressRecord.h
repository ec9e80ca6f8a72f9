// ProgressRecord: what the player has achieved and chosen, kept between runs: the stages cleared
// with the best result of each, and whether the game sounds.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

/// The best result of one cleared stage; each field its own best, from any of its clears.
struct ClearedStage {
  int id = 0;
  int stars = 1;  ///< 1..StageStars::MAX
  int lost = 0;   ///< the fewest balls lost in a clear, 0 or more
  bool operator==(const ClearedStage&) const = default;
};

struct ProgressRecord {
  /// The layout this game writes and reads; a record of another one is not read.
  static constexpr int FORMAT = 1;
  static constexpr int MAX_STARS = 3;

  /// FORMAT for a record read or made to be written; 0 for the default record, which is what
  /// JsonSaver::Load hands back for a file that does not read.
  int version = 0;
  /// Sorted by id, one entry per id.
  std::vector<ClearedStage> cleared;
  bool sound = true;

  /// The entry of stage `id`, or null when it has not been cleared.
  const ClearedStage* Find(int id) const;
  /// Keeps the better of the entry and `result`, field by field (more stars, fewer balls lost);
  /// true when the record changed. `result`'s stars and lost are clamped to their ranges.
  bool Merge(ClearedStage result);
};

/// {"version":1,"cleared":[{"id":1,"stars":3,"lost":0},...],"sound":true}
void to_json(nlohmann::json& j, const ProgressRecord& record);
/// Strict: "version" must be FORMAT and "cleared" a list of entries with an integer "id",
/// "stars" of 1..3 and "lost" of 0 or more; "sound" is a boolean, true when absent; other keys are
/// ignored. Entries of one id are merged. Anything else throws Utils::SaveError naming the place.
void from_json(const nlohmann::json& j, ProgressRecord& record);
