/*
 * Copies the running stage into plain data from which simulations can be built. Read first checks
 * that everything it depends on exists, then gathers timing, the launch schedule, a model ball,
 * goals, blocks and live balls, and gives nothing if an essential piece is absent. GoalOf and
 * Needed answer from the copy alone, so they show the counters as they stood when it was read.
 */
#include "game/autoplay/PlaySnapshot.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/TimeSlack.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/PlayField.h"
#include "game/stage/StageStartState.h"

namespace {

const engine::Collider* ColliderOf(const engine::GameObject& g) { return g.GetComponent<engine::Collider>(); }

}  // namespace

std::optional<PlaySnapshot> PlaySnapshot::Read() {
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  // A null manager or a scene of another type ends up as a null scene, which the next line turns
  // into an empty result.
  auto* scene = manager ? dynamic_cast<GameScene*>(manager->CurrentScene()) : nullptr;
  if (!scene || !scene->StateMachine() || !scene->StagePlayData()) return std::nullopt;
  auto* start = dynamic_cast<const StageStartState*>(scene->StateMachine()->CurrentState());
  const StagePlayData& data = *scene->StagePlayData();
  engine::PhysicsSystem* physics = engine::Engine::Current().GetSystem<engine::PhysicsSystem>();
  engine::Ref<BallManager> balls = BallManager::Instance();
  engine::Ref<GoalManager> goals = GoalManager::Instance();
  engine::Ref<OperatableManager> blocks = OperatableManager::Instance();
  if (!start || !data.masterStage || !physics || !balls || !goals || !blocks) return std::nullopt;

  PlaySnapshot s;
  s.stage = data.masterStage;
  s.gravity = physics->World().Gravity();
  // The floor of 1 guards the division against a target rate of zero or below; a rate of 30 gives
  // about 0.033 s.
  s.frameTime = 1.0f / static_cast<float>(std::max(1, engine::Time::TargetFrameRate()));
  s.fixedTime = engine::Time::FixedDeltaTime();
  // Read at the input step: the frame's time is on the clock, its physics steps are still to come.
  const double step = s.fixedTime;
  // Taking off this frame's time gives the clock before it: at 1.05 s with a 0.04 s frame and 0.02
  // s steps, 1.01 s leaves a remainder of 0.01 s.
  s.stepRemainder = std::fmod(engine::Time::TimeSinceStart() - engine::Time::DeltaTime(), step);
  // Rounding can make fmod return almost a whole step where the true remainder is zero. Left so,
  // the simulation would take one step too many; subtracting brings it to about zero, with the
  // same slack as PlaySimulation::Frame uses.
  if (s.stepRemainder + engine::FIXED_STEP_SLACK >= step) s.stepRemainder -= step;
  s.deadLineY = PlayField::DEAD_LINE_Y;
  s.launchPosition = start->GeneratePosition();
  s.colorCycle = start->ColorTypeList();
  s.colorIdx = start->ColorIdx();
  s.timeToLaunch = start->Time();
  s.launched = data.launchBallNum.Value();

  // Any ball of the pool tells how a launched ball is made: its body, at rest, upright.
  const BallPool& pool = balls->BallPool();
  // Active balls are looked at before idle ones, and the first that exists is kept.
  const Ball* model = nullptr;
  for (const auto* list : {&pool.ActiveList(), &pool.DeactiveList()})
    for (const engine::Ref<Ball>& ref : *list)
      if (!model && ref.Get()) model = ref.Get();
  const engine::Collider* ballCollider = model ? ColliderOf(model->GetGameObject()) : nullptr;
  // Without a ball shape nothing can be simulated, so the whole read fails, while a goal lacking a
  // collider is merely left out.
  if (!ballCollider) return std::nullopt;
  s.ballBody = ballCollider->Desc();
  // The model may be mid-flight or idle in the pool, so its own pose and enabled state are
  // replaced.
  s.ballBody.position = s.launchPosition;
  s.ballBody.rotation = engine::Quat::Identity();
  s.ballBody.enabled = true;
  s.ballLife = model->liftTime;

  struct Shown {
    const engine::Ref<Goal>& goal;
    int target;
    int progress;
  };
  const Master::MasterStage& m = *data.masterStage;
  for (const Shown& g : {Shown{goals->red, m.red, data.redProgress.Value()},
                         Shown{goals->green, m.green, data.greenProgress.Value()},
                         Shown{goals->blue, m.blue, data.blueProgress.Value()}}) {
    const Goal* goal = g.goal.Get();
    // A hidden goal gets no entry, so GoalOf returns null for its colour and Needed returns 0.
    if (!goal || !goal->GetGameObject().ActiveInHierarchy()) continue;
    const engine::Collider* c = ColliderOf(goal->GetGameObject());
    if (!c) continue;
    s.goals.push_back({goal->color, c->Desc(), g.target, g.progress});
  }
  for (const engine::Ref<engine::GameObject>& ref : blocks->operatableList) {
    const engine::GameObject* block = ref.Get();
    const engine::Collider* c = block ? ColliderOf(*block) : nullptr;
    if (!c) continue;
    // Inactive blocks are kept with their flag down, so a layout can still put them on the field.
    s.blocks.push_back({c->Desc(), block->ActiveInHierarchy()});
  }
  for (const engine::Ref<Ball>& ref : pool.ActiveList()) {
    const Ball* ball = ref.Get();
    if (!ball) continue;
    const engine::Rigidbody* body = ball->GetComponent<engine::Rigidbody>();
    const engine::Transform& t = ball->GetTransform();
    // A ball without a rigid body is recorded as standing still. The packed id lets a caller
    // recognise the same ball object in a later snapshot.
    s.balls.push_back(
        {ball->ColorType(), t.Position(), t.Rotation(), body ? body->Velocity() : engine::Vec3::Zero(),
         body ? body->AngularVelocity() : engine::Vec3::Zero(), ball->DeadTime(), ball->Id().Packed()});
  }
  return s;
}

// The pointer leads into this snapshot's own goals, so it must not outlive the snapshot or a
// change to that list.
const PlaySnapshot::GoalState* PlaySnapshot::GoalOf(ColorType color) const {
  for (const GoalState& g : goals)
    if (g.color == color) return &g;
  return nullptr;
}

int PlaySnapshot::Needed(ColorType color) const {
  const GoalState* g = GoalOf(color);
  // Clamped at zero: a target of 5 with progress 3 gives 2, and with progress 6 gives 0 rather
  // than -1.
  return g ? std::max(0, g->target - g->progress) : 0;
}
