// StageAttempt: one attempt at one stage of the table the game reads, from a fresh boot, played by
// the built-in player or by nobody, and what it took; for the tools and tests that judge stages.
#pragma once

#include <optional>

#include "game/autoplay/AutoPlayer.h"

namespace support {

struct AttemptResult {
  bool cleared = false;     ///< every goal had what it needs
  bool timedOut = false;    ///< the limit came first: no result, and not cleared
  long framesToClear = 0;   ///< from the first launch to the frame every goal was full; 0 when not cleared
  long framesToResult = 0;  ///< from the first launch to the result shown; 0 when it never came
  int launched = 0;         ///< balls launched by the clear, or by the end
  int clearedAtLaunch =
      0;                ///< the launch (1, 2, ...) of the ball that filled the last goal; 0 when not cleared
  int blocksMoved = 0;  ///< blocks the player dragged at least once
  int blocksOut = 0;    ///< blocks the stage brought out
  int totalBall = 0;    ///< the record's limit (below 0: none)
};

struct AttemptOptions {
  /// The built-in player's settings; none: nobody plays.
  std::optional<AutoPlayer::Settings> player = AutoPlayer::Settings{};
  /// Frames from the first launch after which the attempt is given up.
  long frameLimit = 30L * 60 * 10;
  /// Frames the next button is pressed later on the way to a stage other than the first. Physics
  /// steps (50 a second) and frames (30 a second) meet again every third frame: a stage started
  /// one or two frames later plays out a little differently, as a run may start it.
  int startLater = 0;
};

/// Boots the game as the headless app does and presses play on the title. For a stage other than
/// the first, the first is cleared at once and its next button leads to stage `stageId` of the
/// table MasterManager reads, as in a run. That attempt is played to its result or to the limit;
/// the player comes in at its start. Throws std::runtime_error when the flow does not come where
/// it should or the table has no record `stageId`.
AttemptResult PlayAttempt(int stageId, const AttemptOptions& options = {});

}  // namespace support
