#include "game/stage/StageSpeed.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/stage/BallManager.h"
#include "game/stage/StagePlayData.h"
#include "game/stage/StageRules.h"

namespace {
/// Frames kept in hand for the frame a ball needs to be seen gone and for rounding.
constexpr double SPARE_FRAMES = 2;
constexpr double LAUNCH_MARGIN = 1.05;
}  // namespace

float StageSpeed::PlayOutSpeed(const Left& left, double secondsLeft, double frameSeconds) {
  const double framesLeft = secondsLeft / frameSeconds - SPARE_FRAMES;
  const double lifeFrames = framesLeft - std::max(left.toLaunch, 0);
  if (lifeFrames <= 0) return MAX_PLAY_OUT;
  // A frame of scale s holds s * frameSeconds of game time: enough for the longest life in the
  // frames after the launches, and for one launch a frame.
  double speed = std::max(0.0, static_cast<double>(left.longestLife)) / (lifeFrames * frameSeconds);
  // A little over the interval, so that float rounding never skips a frame's launch.
  if (left.toLaunch > 0)
    speed = std::max(speed, LAUNCH_MARGIN * static_cast<double>(left.interval) / frameSeconds);
  return static_cast<float>(
      std::clamp(speed, static_cast<double>(MIN_PLAY_OUT), static_cast<double>(MAX_PLAY_OUT)));
}

float StageSpeed::WithinStepBudget(float speed, double frameSeconds, double lastFrameSeconds) {
  const double last = std::max(frameSeconds, lastFrameSeconds);
  return std::min(speed, static_cast<float>(MAX_PLAY_OUT * frameSeconds / last));
}

StageSpeed::Left StageSpeed::LeftOf(const StagePlayData& data) {
  Left left;
  const Master::MasterStage& m = *data.masterStage;
  if (m.totalBall >= 1) {
    for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue})
      left.toLaunch += StageRules::StillToLaunch(m, data.launchBallNum.Value(), c);
  }
  left.interval = data.GetInterval();
  const BallPool& pool = BallManager::Instance()->BallPool();
  float newLife = 0;
  for (const auto* list : {&pool.ActiveList(), &pool.DeactiveList()}) {
    for (const engine::Ref<Ball>& ref : *list) {
      const Ball* ball = ref.Get();
      if (!ball) continue;
      newLife = std::max(newLife, ball->liftTime);
      if (list == &pool.ActiveList()) left.longestLife = std::max(left.longestLife, ball->DeadTime());
    }
  }
  if (left.toLaunch > 0) left.longestLife = std::max(left.longestLife, newLife);
  return left;
}

void StageSpeed::SetHold(Hold cause, bool on) {
  const bool wasHeld = Held();
  const auto bit = static_cast<unsigned>(cause);
  holds_ = on ? holds_ | bit : holds_ & ~bit;
  // Time held does not count against the play-out: the result follows as long after the
  // decision as if nothing had held the stage.
  if (!wasHeld && Held()) heldAt_ = engine::Time::Realtime();
  if (wasHeld && !Held()) decidedAt_ += engine::Time::Realtime() - heldAt_;
  Apply();
}

void StageSpeed::BeginPlayOut() {
  playingOut_ = true;
  decidedAt_ = engine::Time::Realtime();
}

void StageSpeed::UpdatePlayOut(const StagePlayData& data) {
  if (!playingOut_ || Held()) return;
  const double frame = 1.0 / std::max(1, engine::Time::TargetFrameRate());
  // The frame now is spent already: the speed set here counts from the next one.
  const double secondsLeft = RESULT_SECONDS - (engine::Time::Realtime() - decidedAt_);
  playOut_ = WithinStepBudget(PlayOutSpeed(LeftOf(data), secondsLeft, frame), frame,
                              engine::Time::UnscaledDeltaTime());
  Apply();
}

void StageSpeed::EndPlayOut() {
  playingOut_ = false;
  playOut_ = 1;
  Apply();
}

void StageSpeed::Apply() const { engine::Time::SetTimeScale(Scale()); }
