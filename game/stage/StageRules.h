// StageRules: how an attempt launches, loses and scores balls, written once for the stage's own
// code and for any copy of the stage that plays ahead (the built-in player's simulation).
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/reactive/ObservableInt.h"
#include "game/master/MasterStage.h"
#include "game/stage/ColorType.h"
#include "game/stage/PlayField.h"
#include "game/stage/StagePlayData.h"

namespace StageRules {

/// Where the balls of `stage` launch from: (generateX, 30, 0).
engine::Vec3 LaunchPosition(const Master::MasterStage& stage);
/// Balls the goal of `color` needs in `stage`.
int Target(const Master::MasterStage& stage, ColorType color);
/// Whether the goal of `color` plays in `stage` (is shown and has its colour launched): a
/// target above 0.
bool Plays(const Master::MasterStage& stage, ColorType color);
/// The colours launched in turn, those whose goal plays, in the order red, green, blue; `cycle`
/// is emptied first (it keeps its room, so a list reserved for three colours never allocates).
void FillColorCycle(const Master::MasterStage& stage, std::vector<ColorType>& cycle);

/// The launch step of one frame. While `data` may launch: when `time` (seconds to the next
/// launch) has run out, `launch(colour)` sends the next colour of `cycle`, then the launch is
/// counted (`colorIdx`, `launchBallNum`) and `time` set anew to the interval of the goals as they
/// are now, the part below zero dropped; then `time` counts down by `deltaTime`. So at most one
/// ball leaves a frame, the first in the first step of an attempt. An empty cycle launches nothing.
template <class Launch>
void LaunchStep(StagePlayData& data, const std::vector<ColorType>& cycle, int& colorIdx, float& time,
                float deltaTime, Launch&& launch) {
  if (cycle.empty() || !data.CanLaunch()) return;
  if (time <= 0) {
    launch(cycle[static_cast<std::size_t>(colorIdx) % cycle.size()]);
    colorIdx += 1;
    time = data.GetInterval();
    data.launchBallNum = data.launchBallNum.Value() + 1;
  }
  time -= deltaTime;
}

/// Whether a ball at `position` with `lifeLeft` seconds has left play: below the dead line
/// (y < -25; -25 itself is still in play) or out of life (0 or less).
inline bool IsOutOfPlay(engine::Vec3 position, float lifeLeft) {
  return position.y < PlayField::DEAD_LINE_Y || lifeLeft <= 0;
}

/// Whether a ball of colour `ball` touching the goal of colour `goal` is scored; any other
/// contact with a goal bounces off.
constexpr bool Scores(ColorType ball, ColorType goal) { return ball == goal; }
/// Where an attempt stands: open, or decided one way or the other.
enum class Outcome { Open, Cleared, Failed };
/// Balls of each colour (indexed by ColorType) in play.
using ColorCounts = std::array<int, 3>;

/// Balls of `color` that `stage` will still launch after `launched` launches (none on a stage
/// without a limit, where the count is open).
int StillToLaunch(const Master::MasterStage& stage, int launched, ColorType color);
/// Cleared once every goal has its target, whatever the ball total. On a stage with a ball limit,
/// Failed once some goal can no longer reach its target with the balls of its colour in play
/// (`inPlay`) and those still to launch: at the latest when the last ball has left play. Open
/// otherwise.
Outcome Decide(const StagePlayData& data, const ColorCounts& inPlay);
/// Balls that have left play without scoring: launched, less scored, less those in play.
int Lost(const StagePlayData& data, const ColorCounts& inPlay);

/// The counter of the goal of `color`.
engine::ObservableInt& Progress(StagePlayData& data, ColorType color);
const engine::ObservableInt& Progress(const StagePlayData& data, ColorType color);
/// Credits one scored ball to the goal of `color` (AddRed, AddGreen or AddBlue).
void Credit(StagePlayData& data, ColorType color);

}  // namespace StageRules
