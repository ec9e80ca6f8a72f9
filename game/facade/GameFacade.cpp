/*
 * Looks the running game up afresh on every call and keeps nothing between calls. Read and
 * Snapshot both start at the scene manager's current scene and go down to the stage's state
 * machine and play data, Read for the flow and Snapshot for the bodies and counters. Find starts
 * at the view manager instead, and TextOf builds on it. A manager, scene or object that is not
 * there gives a default state, null or an empty optional. Pointers handed out by Find are to live
 * objects the caller does not own.
 */
#include "game/facade/GameFacade.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/TimeSlack.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/PlayField.h"
#include "game/stage/StageEndState.h"
#include "game/stage/StageStartState.h"
#include "game/ui/FadeView.h"
#include "game/ui/ResultView.h"
#include "game/ui/UITap.h"
#include "game/ui/UIViewManager.h"

namespace {

const engine::Collider* ColliderOf(const engine::GameObject& g) { return g.GetComponent<engine::Collider>(); }

// Null for three cases at once: no block manager, an index past the end, or a slot whose object is
// gone. Block and Holds therefore need only one check.
const engine::GameObject* BlockObject(std::size_t index) {
  engine::Ref<OperatableManager> blocks = OperatableManager::Instance();
  return blocks && index < blocks->operatableList.size() ? blocks->operatableList[index].Get() : nullptr;
}

}  // namespace

GameFacade::State GameFacade::Read() {
  State s;
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  // Each early return leaves the remaining fields at their defaults, so a caller sees Scene::None
  // here and zero counters outside the game scene.
  if (!manager) return s;
  const FadeView* fade = manager->GetFadeView().Get();
  // A missing fade view counts as no fade; one that is active in the hierarchy holds ready back
  // even when the manager itself is.
  s.ready = manager->Ready() && !(fade && fade->GetGameObject().ActiveInHierarchy());
  BaseScene* current = manager->CurrentScene();
  if (!current) return s;
  if (dynamic_cast<TitleScene*>(current)) {
    s.scene = Scene::Title;
    return s;
  }
  auto* game = dynamic_cast<GameScene*>(current);
  if (!game) {
    s.scene = Scene::Other;
    return s;
  }
  s.scene = Scene::Game;
  s.adShowing = game->showingAd_;
  const StagePlayData* data = game->StagePlayData().get();
  if (data && data->masterStage) {
    const Master::MasterStage& m = *data->masterStage;
    s.stageId = m.id;
    s.cleared = data->IsClear();
    s.decided = data->decided.has_value();
    // A negative target is raised to 0, which State defines as a goal not shown.
    s.goals = {State::Goal{data->redProgress.Value(), std::max(m.red, 0)},
               State::Goal{data->greenProgress.Value(), std::max(m.green, 0)},
               State::Goal{data->blueProgress.Value(), std::max(m.blue, 0)}};
    s.launched = data->launchBallNum.Value();
    s.totalBall = m.totalBall;
  }
  // Before the state machine exists, or in a state that is neither start nor end, both casts below
  // fail and stage stays None.
  const BaseGameState* state = game->StateMachine() ? game->StateMachine()->CurrentState() : nullptr;
  if (const auto* start = dynamic_cast<const StageStartState*>(state)) {
    s.stage = start->InIntro() ? Stage::Intro : Stage::InPlay;
  } else if (dynamic_cast<const StageEndState*>(state)) {
    // The result counts as shown once its view is up with the attempt's record.
    engine::Ref<ResultView> view = UIViewManager::Instance().GetView<ResultView>("ResultView");
    const bool shown =
        view && view->GetGameObject().ActiveInHierarchy() && view->Data() && view->Data()->masterStage;
    s.stage = shown ? Stage::Result : Stage::Ending;
  }
  return s;
}

const engine::GameObject* GameFacade::Find(std::string_view path) {
  // Without a "/" the position is npos, and substr(0, npos) takes the whole path as the view's
  // name.
  std::size_t slash = path.find('/');
  engine::Ref<UIView> view = UIViewManager::Instance().GetView<UIView>(std::string(path.substr(0, slash)));
  if (!view) return nullptr;
  const engine::Transform* at = &view->GetTransform();
  while (at && slash != std::string_view::npos) {
    // The slash position is relative to what is left of the path, so cut first, then search again.
    // "ResultView/Panel/Next" becomes "Panel/Next", which finds Panel, then "Next", where no slash
    // is left and the walk ends after finding Next.
    path.remove_prefix(slash + 1);
    slash = path.find('/');
    at = at->Find(path.substr(0, slash));
  }
  return at && at->GetGameObject().ActiveInHierarchy() ? &at->GetGameObject() : nullptr;
}

std::optional<std::string> GameFacade::TextOf(std::string_view path) {
  const engine::GameObject* object = Find(path);
  const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
  // An object with an empty text still returns a string; only a missing object or Text component
  // gives none.
  if (!text) return std::nullopt;
  return text->text();
}

engine::Vec2 GameFacade::CentreOf(const engine::GameObject& object) {
  return UITap::CentreOf(object.GetTransform());
}

bool GameFacade::Reaches(engine::Vec2 p, const engine::GameObject& object) {
  return UITap::Reaches(p, object);
}

std::optional<GameFacade::Pose> GameFacade::Block(std::size_t index) {
  const engine::GameObject* block = BlockObject(index);
  if (!block) return std::nullopt;
  return Pose{block->GetTransform().Position(), block->GetTransform().Rotation()};
}

bool GameFacade::Holds(std::size_t index) {
  engine::Ref<Game> game = Game::Instance();
  const engine::Transform* held = game ? game->SelectOperatable().Get() : nullptr;
  const engine::GameObject* block = BlockObject(index);
  // Both must exist before they are compared, or no held block would equal a missing one.
  return held && block && held == &block->GetTransform();
}

std::optional<PlaySnapshot> GameFacade::Snapshot() {
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  auto* scene = manager ? dynamic_cast<GameScene*>(manager->CurrentScene()) : nullptr;
  if (!scene || !scene->StateMachine() || !scene->StagePlayData()) return std::nullopt;
  // StageStartState covers the intro as well as play, and InIntro is not asked here; Read tells
  // the two apart.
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
  // The floor of 1 keeps a target rate of zero or below from dividing by zero or giving a negative
  // time; a rate of 50 gives 0.02.
  s.frameTime = 1.0f / static_cast<float>(std::max(1, engine::Time::TargetFrameRate()));
  s.fixedTime = engine::Time::FixedDeltaTime();
  // Read at the input step: the frame's time is on the clock, its physics steps are still to come.
  const double step = s.fixedTime;
  // Taking off this frame's delta gives the time up to which earlier frames ran. With the clock at
  // 1.05, a delta of 0.04 and steps of 0.02, that is 1.01, leaving 0.01.
  s.stepRemainder = std::fmod(engine::Time::TimeSinceStart() - engine::Time::DeltaTime(), step);
  // Rounding can leave a remainder just short of a whole step where the true one is 0. Within the
  // slack it is moved down by one step, to a tiny negative value, so that no extra step is
  // counted.
  if (s.stepRemainder + engine::FIXED_STEP_SLACK >= step) s.stepRemainder -= step;
  s.deadLineY = PlayField::DEAD_LINE_Y;
  s.launchPosition = start->GeneratePosition();
  s.colorCycle = start->ColorTypeList();
  s.colorIdx = start->ColorIdx();
  s.timeToLaunch = start->Time();
  s.launched = data.launchBallNum.Value();

  // Any ball of the pool tells how a launched ball is made: its body, at rest, upright.
  const BallPool& pool = balls->BallPool();
  const Ball* model = nullptr;
  for (const auto* list : {&pool.ActiveList(), &pool.DeactiveList()})
    for (const engine::Ref<Ball>& ref : *list)
      if (!model && ref.Get()) model = ref.Get();
  const engine::Collider* ballCollider = model ? ColliderOf(model->GetGameObject()) : nullptr;
  if (!ballCollider) return std::nullopt;
  s.ballBody = ballCollider->Desc();
  // The model may be flying or waiting in the pool, so its own place, rotation and enabled flag
  // are overwritten.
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
  // Targets go in as the record has them, without Read's clamp; PlaySnapshot::Needed does its own.
  for (const Shown& g : {Shown{goals->red, m.red, data.redProgress.Value()},
                         Shown{goals->green, m.green, data.greenProgress.Value()},
                         Shown{goals->blue, m.blue, data.blueProgress.Value()}}) {
    const Goal* goal = g.goal.Get();
    // Goals not shown are left out, so a position in the list says nothing about colour; look
    // goals up with GoalOf.
    if (!goal || !goal->GetGameObject().ActiveInHierarchy()) continue;
    const engine::Collider* c = ColliderOf(goal->GetGameObject());
    if (!c) continue;
    s.goals.push_back({goal->color, c->Desc(), g.target, g.progress});
  }
  for (const engine::Ref<engine::GameObject>& ref : blocks->operatableList) {
    const engine::GameObject* block = ref.Get();
    const engine::Collider* c = block ? ColliderOf(*block) : nullptr;
    if (!c) continue;
    // An inactive block is still added, flagged as such, so hiding one does not shift the blocks
    // after it.
    s.blocks.push_back({c->Desc(), block->ActiveInHierarchy()});
  }
  for (const engine::Ref<Ball>& ref : pool.ActiveList()) {
    const Ball* ball = ref.Get();
    if (!ball) continue;
    const engine::Rigidbody* body = ball->GetComponent<engine::Rigidbody>();
    const engine::Transform& t = ball->GetTransform();
    // A ball without a rigidbody is reported as standing still rather than dropped.
    s.balls.push_back(
        {ball->ColorType(), t.Position(), t.Rotation(), body ? body->Velocity() : engine::Vec3::Zero(),
         body ? body->AngularVelocity() : engine::Vec3::Zero(), ball->DeadTime(), ball->Id().Packed()});
  }
  return s;
}
