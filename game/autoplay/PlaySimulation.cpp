/*
 * Runs a stage forward in a private physics world, so that a planner can ask what balls would do
 * with the blocks placed differently. The constructor adds the goals once and hands over to Reset,
 * which places blocks and balls and rewinds counters, clock and launch schedule to the snapshot.
 * Frame then drives everything: physics steps first, with Step turning contacts into scores, then
 * ageing, then launching. User ids link a physics contact back to an index in the goal, block or
 * ball list.
 */
#include "game/autoplay/PlaySimulation.h"

#include <algorithm>

#include "engine/math/TimeSlack.h"
#include "game/stage/StageRules.h"

namespace {

// What a body of the planning world is, kept in its user id.
constexpr std::uint64_t GOAL_TAG = 1ull << 32;
constexpr std::uint64_t BALL_TAG = 2ull << 32;
constexpr std::uint64_t BLOCK_TAG = 3ull << 32;
// The upper 32 bits hold the kind and the lower 32 the index: block 2 is BLOCK_TAG | 2, so masking
// gives BLOCK_TAG and masking with the complement gives 2.
constexpr std::uint64_t TAG_MASK = 0xffffffffull << 32;

}  // namespace

PlaySimulation::Layout PlaySimulation::CurrentLayout(const PlaySnapshot& snapshot) {
  Layout layout;
  for (const PlaySnapshot::Block& b : snapshot.blocks)
    layout.push_back(b.active ? std::optional(b.body.position) : std::nullopt);
  return layout;
}

PlaySimulation::PlaySimulation(const PlaySnapshot& snapshot, const Layout& layout,
                               const std::vector<PlaySnapshot::BallState>& balls, bool launches)
    : PlaySimulation(snapshot, layout, balls, launches, snapshot.stepRemainder) {}

// The snapshot is kept by reference and read again by Reset, Frame and Step, so it must outlive
// the simulation.
PlaySimulation::PlaySimulation(const PlaySnapshot& snapshot, const Layout& layout,
                               const std::vector<PlaySnapshot::BallState>& balls, bool launches,
                               double stepRemainder)
    : snapshot_(snapshot) {
  world_.SetGravity(snapshot.gravity);
  rules_.masterStage = snapshot.stage;
  for (std::size_t i = 0; i < snapshot.goals.size(); ++i) {
    engine::BodyDesc desc = snapshot.goals[i].body;
    desc.userId = GOAL_TAG | i;
    goals_.push_back(world_.AddBody(desc));
  }
  // All slots start null and without a position, so the Reset below adds exactly the blocks that
  // the layout puts on the field.
  blocks_.resize(snapshot.blocks.size());
  blockAt_.resize(snapshot.blocks.size());
  moving_.resize(snapshot.blocks.size());
  Reset(layout, balls, launches, stepRemainder);
}

void PlaySimulation::Reset(const Layout& layout, const std::vector<PlaySnapshot::BallState>& balls,
                           bool launches, double stepRemainder) {
  // A ball that scored or ran out has already had its body removed; only those still in play own
  // one.
  for (Ball& b : balls_)
    if (b.inPlay) world_.RemoveBody(b.body);
  balls_.clear();
  scored_ = {};
  launches_ = launches;
  colorIdx_ = snapshot_.colorIdx;
  timeToLaunch_ = snapshot_.timeToLaunch;
  accumulator_ = stepRemainder;
  frames_ = 0;
  stepsLastFrame_ = 0;
  knocks_ = 0;
  std::fill(moving_.begin(), moving_.end(), false);
  rules_.launchBallNum.SetValue(snapshot_.launched);
  // Zeroed first because the loop below sets only the colours that have a goal; another colour
  // would otherwise keep the count of the previous run.
  rules_.redProgress.SetValue(0);
  rules_.greenProgress.SetValue(0);
  rules_.blueProgress.SetValue(0);
  for (const PlaySnapshot::GoalState& g : snapshot_.goals)
    StageRules::Progress(rules_, g.color).SetValue(g.progress);

  for (std::size_t i = 0; i < blocks_.size(); ++i) {
    const std::optional<engine::Vec3> want = i < layout.size() ? layout[i] : std::nullopt;
    // MoveBlock updates blockAt_ too, so a block dragged during the last run differs here and is
    // put back, while one already in place keeps its body.
    if (want == blockAt_[i]) continue;
    // Put anew rather than moved: a moved block would sweep the field in its first step.
    if (!blocks_[i].IsNull()) world_.RemoveBody(blocks_[i]);
    blocks_[i] = {};
    blockAt_[i] = want;
    if (!want) continue;
    engine::BodyDesc desc = snapshot_.blocks[i].body;
    desc.position = *want;
    desc.userId = BLOCK_TAG | i;
    desc.enabled = true;
    blocks_[i] = world_.AddBody(desc);
  }
  for (const PlaySnapshot::BallState& b : balls) {
    engine::BodyDesc desc = snapshot_.ballBody;
    desc.position = b.position;
    desc.rotation = b.rotation;
    desc.userId = BALL_TAG | balls_.size();
    engine::BodyId id = world_.AddBody(desc);
    world_.SetLinearVelocity(id, b.velocity);
    world_.SetAngularVelocity(id, b.angularVelocity);
    balls_.push_back({b.color, id, b.life});
  }
}

PlaySnapshot::BallState PlaySimulation::StateOf(std::size_t ball) const {
  const Ball& b = balls_[ball];
  // A ball out of play has no body left to read, so only its colour is returned and the rest is
  // zero.
  if (!b.inPlay) return {b.color, {}, {}, {}, {}, 0, 0};
  engine::Pose pose = world_.GetPose(b.body);
  return {b.color,
          pose.position,
          pose.rotation,
          world_.GetLinearVelocity(b.body),
          world_.GetAngularVelocity(b.body),
          b.life,
          0};
}

std::size_t PlaySimulation::AddBall(ColorType color) {
  engine::BodyDesc desc = snapshot_.ballBody;
  desc.userId = BALL_TAG | balls_.size();
  balls_.push_back({color, world_.AddBody(desc), snapshot_.ballLife});
  return balls_.size() - 1;
}

void PlaySimulation::MoveBlock(std::size_t block, engine::Vec3 position) {
  if (block >= blocks_.size() || blocks_[block].IsNull()) return;
  world_.SetPose(blocks_[block], position, snapshot_.blocks[block].body.rotation);
  blockAt_[block] = position;
  moving_[block] = true;
}

engine::Vec3 PlaySimulation::BallPosition(std::size_t ball) const {
  // A ball already removed gives the zero vector, which looks the same as a ball at the origin;
  // check inPlay to tell them apart.
  return world_.IsValid(balls_[ball].body) ? world_.GetPose(balls_[ball].body).position : engine::Vec3{};
}

engine::Vec3 PlaySimulation::BallVelocity(std::size_t ball) const {
  return world_.IsValid(balls_[ball].body) ? world_.GetLinearVelocity(balls_[ball].body) : engine::Vec3{};
}

int PlaySimulation::ScoredUntouched(ColorType color) const {
  int n = 0;
  for (const Ball& b : balls_) n += b.scored && b.untouched && b.color == color ? 1 : 0;
  return n;
}

bool PlaySimulation::AnyInPlay() const {
  for (const Ball& b : balls_)
    if (b.inPlay) return true;
  return false;
}

void PlaySimulation::Frame() {
  ++frames_;
  // The engine's order: the fixed steps this frame's time holds, then the frame's hooks (the
  // ball manager ages and frees balls before the start state launches).
  accumulator_ += snapshot_.frameTime;
  stepsLastFrame_ = 0;
  const double step = snapshot_.fixedTime;
  // Time short of a step is carried over. With a 0.02 s step and 1/60 s frames from zero, the
  // first frame takes no step, the second takes one and leaves about 0.0133 s. The slack keeps
  // rounding from delaying a step that is due.
  while (accumulator_ + engine::FIXED_STEP_SLACK >= step) {
    accumulator_ -= step;
    Step();
    ++stepsLastFrame_;
  }
  std::fill(moving_.begin(), moving_.end(), false);
  for (Ball& b : balls_) {
    if (!b.inPlay) continue;
    b.life -= snapshot_.frameTime;
    // Scoring happened in the steps above, so a ball that reaches its goal in the last frame of
    // its life still counts.
    if (StageRules::IsOutOfPlay(world_.GetPose(b.body).position, b.life)) {
      b.inPlay = false;
      world_.RemoveBody(b.body);
    }
  }
  // A ball launched here is neither stepped nor aged until the next frame.
  if (launches_) {
    StageRules::LaunchStep(rules_, snapshot_.colorCycle, colorIdx_, timeToLaunch_, snapshot_.frameTime,
                           [this](ColorType c) { AddBall(c); });
  }
}

void PlaySimulation::Step() {
  world_.Step(snapshot_.fixedTime);
  for (const engine::ContactBegin& c : world_.ContactBegins()) {
    // An earlier contact of the same step may have scored a ball and removed its body; its
    // remaining contacts are dropped, so it cannot score twice.
    if (!world_.IsValid(c.bodyA) || !world_.IsValid(c.bodyB)) continue;
    std::uint64_t ball = c.userIdA, other = c.userIdB;
    // Either body of a contact may be the ball, so it is swapped to the front; if neither is one,
    // the contact is skipped.
    if ((ball & TAG_MASK) != BALL_TAG) std::swap(ball, other);
    if ((ball & TAG_MASK) != BALL_TAG) continue;
    if ((other & TAG_MASK) == BLOCK_TAG && moving_[other & ~TAG_MASK]) ++knocks_;
    if ((other & TAG_MASK) != GOAL_TAG) {
      Ball& b = balls_[ball & ~TAG_MASK];
      b.untouched = false;
      if ((other & TAG_MASK) == BLOCK_TAG && b.firstBlock < 0)
        b.firstBlock = static_cast<int>(other & ~TAG_MASK);
      // When two balls meet, the contact comes as one pair, so both are marked here.
      if ((other & TAG_MASK) == BALL_TAG) balls_[other & ~TAG_MASK].untouched = false;
      continue;
    }
    Ball& b = balls_[ball & ~TAG_MASK];
    const PlaySnapshot::GoalState& goal = snapshot_.goals[other & ~TAG_MASK];
    // Touching a goal that does not score leaves the ball in play and still untouched.
    if (!b.inPlay || !StageRules::Scores(b.color, goal.color)) continue;
    b.inPlay = false;
    b.scored = true;
    world_.RemoveBody(b.body);
    // Counts this run alone: after two scores Scored() gives 2, whatever progress the snapshot
    // already held, while rules_ went on from that progress.
    ++scored_[static_cast<std::size_t>(b.color)];
    StageRules::Credit(rules_, b.color);
  }
}
