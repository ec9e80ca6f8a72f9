// StageIdeas: the kinds of stage stage_gen proposes, each one idea drawn at random within the stage
// table's own fields (launch x, goals and their targets, ball total, blocks), from a seed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/master/MasterStage.h"

namespace stagegen {

/// Numbers drawn from a seed: the same seed gives the same draws on any machine (splitmix64).
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  /// An integer from `lo` to `hi`, both included.
  int Int(int lo, int hi);
  /// -1 or 1.
  int Side() { return Int(0, 1) ? 1 : -1; }

 private:
  std::uint64_t state_;
};

struct StageIdea {
  std::string name;
  std::string what;  ///< one line for the listing
  /// A record of the idea, id and next left 0; Propose keeps only those that fit the field.
  Master::MasterStage (*propose)(Draw&);
};

/// Every idea, in the order a run of stages would bring them in.
const std::vector<StageIdea>& Ideas();
/// The idea named `name`; null when there is none.
const StageIdea* FindIdea(std::string_view name);

/// Whether `stage` fits where the generator proposes: the launch and every shown goal in the field,
/// each goal off the launch's straight fall and clear of the other goals; a ball total that gives
/// each colour its target.
bool Fits(const Master::MasterStage& stage);

/// The initSeed of stage `id`, as the shipped table numbers them.
int SeedFor(int id);

/// Candidate `index` of `idea` for the run seeded `seed`, with draws of its own, so that one
/// candidate can be made again alone. Its id is `id`, its next -1, its initSeed SeedFor(id).
Master::MasterStage Propose(const StageIdea& idea, std::uint64_t seed, int index, int id);

}  // namespace stagegen
