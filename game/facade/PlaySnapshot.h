// PlaySnapshot: what a player sees of a stage in play: the field's bodies, the balls, the launch
// schedule and the counters, copied out of the running game by GameFacade::Snapshot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quat.h"
#include "engine/math/Vec.h"
#include "engine/physics/BodyDesc.h"
#include "game/master/MasterStage.h"
#include "game/stage/ColorType.h"

struct PlaySnapshot {
  struct BallState {
    ColorType color = ColorType::Red;
    engine::Vec3 position;
    engine::Quat rotation;
    engine::Vec3 velocity;         ///< m/s
    engine::Vec3 angularVelocity;  ///< rad/s
    float life = 0;                ///< seconds left
    /// Which ball object it is (a ball leaving play is launched again later as the same object).
    std::uint64_t object = 0;
  };
  struct Block {
    engine::BodyDesc body;  ///< where it stands now
    bool active = false;    ///< out on the field (the player may drag it)
  };
  struct GoalState {
    ColorType color = ColorType::Red;
    engine::BodyDesc body;
    int target = 0;  ///< balls it needs
    int progress = 0;
  };

  /// The record in play; shared with the stage table, read only.
  std::shared_ptr<Master::MasterStage> stage;
  engine::Vec3 gravity;
  /// Seconds of one frame and of one physics step.
  float frameTime = 1.0f / 30;
  float fixedTime = 0.02f;
  /// Seconds of scaled time the physics has not yet stepped through, before this frame's steps.
  double stepRemainder = 0;
  /// A ball at rest at the launch point, as a launch makes it.
  engine::BodyDesc ballBody;
  float ballLife = 0;  ///< seconds a launched ball lives
  float deadLineY = 0;
  engine::Vec3 launchPosition;
  std::vector<ColorType> colorCycle;
  int colorIdx = 0;              ///< the next launch takes colorCycle[colorIdx % size]
  float timeToLaunch = 0;        ///< seconds until it
  int launched = 0;              ///< balls launched in this attempt
  std::vector<GoalState> goals;  ///< the shown goals
  std::vector<Block> blocks;     ///< every block, in the game's order
  std::vector<BallState> balls;  ///< in play, in launch order

  /// The shown goal of `color`, or null.
  const GoalState* GoalOf(ColorType color) const;
  /// Balls still needed by the goal of `color` (0 when it is full or not shown).
  int Needed(ColorType color) const;
};
