// PlaySimulation: a planning copy of a stage in play, its own physics world with the field's bodies and
// a snapshot's balls, run frame by frame under the stage's rules; nothing of the game is touched.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "game/facade/PlaySnapshot.h"
#include "game/stage/StagePlayData.h"

class PlaySimulation {
 public:
  /// Where each block stands (indexes as the snapshot's blocks); empty: not on the field.
  using Layout = std::vector<std::optional<engine::Vec3>>;

  struct Ball {
    ColorType color = ColorType::Red;
    engine::BodyId body;
    float life = 0;
    bool inPlay = true;
    bool scored = false;
    /// Met nothing but goals since the simulation began: no block, no other ball.
    bool untouched = true;
    /// The first block it met (its index), or -1.
    int firstBlock = -1;
  };

  /// The layout of the snapshot's blocks as they stand (inactive ones are not on the field).
  static Layout CurrentLayout(const PlaySnapshot& snapshot);

  /// The field of `snapshot` with its blocks where `layout` puts them and `balls` in play (the
  /// snapshot's own, or others); `launches`: the stage goes on launching on its schedule. The
  /// physics steps from `stepRemainder` (the snapshot's by default).
  PlaySimulation(const PlaySnapshot& snapshot, const Layout& layout,
                 const std::vector<PlaySnapshot::BallState>& balls, bool launches);
  PlaySimulation(const PlaySnapshot& snapshot, const Layout& layout,
                 const std::vector<PlaySnapshot::BallState>& balls, bool launches, double stepRemainder);
  PlaySimulation(const PlaySimulation&) = delete;
  PlaySimulation& operator=(const PlaySimulation&) = delete;

  /// Starts over as if made anew with these arguments, keeping the world (building one costs
  /// as much as a hundred frames): the blocks that moved are put back, the balls replaced.
  void Reset(const Layout& layout, const std::vector<PlaySnapshot::BallState>& balls, bool launches,
             double stepRemainder);

  /// Launches a ball of `color` at rest from the launch point now; returns its index.
  std::size_t AddBall(ColorType color);
  /// Moves a block on the field to `position` at the next step (it pushes what it meets).
  void MoveBlock(std::size_t block, engine::Vec3 position);
  /// One frame: the physics steps its time holds, then ageing, then the launch step.
  void Frame();

  const std::vector<Ball>& Balls() const { return balls_; }
  engine::Vec3 BallPosition(std::size_t ball) const;
  engine::Vec3 BallVelocity(std::size_t ball) const;
  /// A ball in play as the snapshot would hold it (to start another simulation from it).
  PlaySnapshot::BallState StateOf(std::size_t ball) const;
  double StepRemainder() const { return accumulator_; }
  /// Physics steps the last frame took.
  int StepsLastFrame() const { return stepsLastFrame_; }
  bool AnyInPlay() const;
  /// Balls of `color` scored in this simulation.
  int Scored(ColorType color) const { return scored_[static_cast<std::size_t>(color)]; }
  /// Of them, those that met nothing but goals on their way: nothing could have turned them.
  int ScoredUntouched(ColorType color) const;
  /// Frames run so far.
  int FrameCount() const { return frames_; }
  /// Balls a block met while being moved (MoveBlock in that frame).
  int Knocks() const { return knocks_; }
  const engine::PhysicsWorld& World() const { return world_; }

 private:
  void Step();

  const PlaySnapshot& snapshot_;
  engine::PhysicsWorld world_;
  std::vector<engine::BodyId> blocks_;  // null where the block is not on the field
  PlaySimulation::Layout blockAt_;      // where each block's body was put
  std::vector<engine::BodyId> goals_;
  std::vector<Ball> balls_;
  std::array<int, 3> scored_{};
  /// The simulated counters, under the stage's own rules (StageRules, the interval, the limit).
  StagePlayData rules_;
  bool launches_ = false;
  int colorIdx_ = 0;
  float timeToLaunch_ = 0;
  double accumulator_ = 0;
  int frames_ = 0;
  int stepsLastFrame_ = 0;
  int knocks_ = 0;
  std::vector<bool> moving_;  // blocks moved this frame
};
