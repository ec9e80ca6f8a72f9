// StageTrial: one stage played several times by the built-in player and once by nobody, and the
// verdict on it: kept or not, and how hard it measured.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/master/MasterStage.h"
#include "tests/support/StageAttempt.h"

namespace stagegen {

struct Trial {
  Master::MasterStage stage;
  /// The player's: try t starts StartLater(t) frames later and waits FirstMoveDelay(t).
  std::vector<support::AttemptResult> tries;
  std::optional<support::AttemptResult> idle;  ///< nobody playing; none when no try cleared
};

struct Verdict {
  int cleared = 0;
  int tries = 0;
  long medianFrames = 0;  ///< frames to clear of the cleared tries: median, fewest, most
  long fewestFrames = 0;
  long mostFrames = 0;
  double launched = 0;     ///< balls launched by the clear, mean of the cleared tries
  double blocksMoved = 0;  ///< blocks the player dragged, mean of the cleared tries
  int spare = -1;          ///< fewest balls left to spare by a cleared try; -1 without a limit
  bool idleCleared = false;
  double difficulty = 0;  ///< median frames to clear over the clear rate: higher is harder
  std::string rejected;   ///< why the stage is not kept; empty when it is
};

/// Frames try `t` starts later (0, 1, 2, 0, ...): the three ways frames and physics steps can line
/// up at a stage's start, any of which a run may meet (see support::AttemptOptions::startLater).
int StartLater(int t);
/// Frames the player waits before its first move in try `t`: none in the first three, which are
/// how a run plays the stage, then 3, 9, 18, 30, ... (as autoplay_lab), each a little differently.
int FirstMoveDelay(int t);

/// Plays `stage` (a record of the table MasterManager reads) `tries` times with the player, then
/// with nobody: on a stage without a limit for three times the most frames a try needed (the
/// rule AutoplayTest holds the shipped stages to), on one with a limit until its balls are out.
Trial Measure(const Master::MasterStage& stage, int tries);

/// Kept only when nobody playing does not clear it, the first three tries (the player's own
/// attempts, at each start a run may give it) clear it and at least 7 tries in 8 do.
Verdict Judge(const Trial& trial);

/// The tries of a trial as text, one attempt a line (the idle one last, marked), and back: how a
/// worker process hands its trial to the parent. Decode throws std::runtime_error on bad text.
std::string Encode(const Trial& trial);
Trial Decode(const Master::MasterStage& stage, const std::string& text);

}  // namespace stagegen
