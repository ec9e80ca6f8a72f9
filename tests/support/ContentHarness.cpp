/*
 * Puts the shipped content on a newly built engine and brings up a stage's field by running frames
 * until each step that takes time is done. Both ways into a stage pass through LoadField, which
 * boots if need be, loads the stage scene and waits for the balls, and then through Place, which
 * sets up goals, blocks and balls from the record. Waiting goes through RunUntil with a frame
 * limit, so a condition that never comes true ends in an exception instead of a hang. `data_` is
 * set only in Place and marks the harness as used.
 */
#include "tests/support/ContentHarness.h"

#include <stdexcept>
#include <string>

#include "content/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/desktop/DesktopReviewService.h"
#include "engine/platform/sim/SimulatedAdSdk.h"
#include "game/master/MasterManager.h"
#include "game/save/ProgressStore.h"
#include "game/scene/InitializeScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageRules.h"

namespace support {

namespace {
// The boot fills its pool in five frames and the stage scene loads in one: a minute is plenty.
constexpr long FIELD_FRAME_LIMIT = 30L * 60;
}  // namespace

std::vector<std::function<void(engine::Engine&)>> AppServices(engine::SimulatedAdSdkSettings ads) {
  return {engine::EngineSetup::Service<engine::SimulatedAdSdk>(ads),
          engine::EngineSetup::Service<engine::DesktopReviewService>()};
}

ContentHarness::ContentHarness(engine::EngineSetup::Parts parts)
    : engine_(engine::EngineSetup::Build(std::move(parts))) {
  content::RegisterAll(*engine_);
  // Every harness a new player's: the progress of the last one in this process is forgotten, and
  // none is read from or written to a folder.
  ProgressStore::Instance().Open(std::nullopt);
}

void ContentHarness::Boot() {
  engine_->Boot(content::BOOT_SCENE);
  // Remembered so that a test may boot by itself, change something before the first frame, and
  // still enter a stage without a second boot.
  booted_ = true;
}

void ContentHarness::Frames(long n) {
  for (long i = 0; i < n; ++i) engine_->Frame();
}

// The condition is checked before each frame, so one that already holds costs no frame. The check
// after the loop sees what the last frame did: a limit of 90 means at most 90 frames and 91
// checks, and a limit of 0 is a single check.
bool ContentHarness::RunUntil(const std::function<bool()>& done, long limit) {
  for (long i = 0; i < limit; ++i) {
    if (done()) return true;
    engine_->Frame();
  }
  return done();
}

bool ContentHarness::BallPoolFilled() {
  const BallPool& pool = BallManager::Instance()->BallPool();
  // Balls in play count as well as resting ones, so a ball already taken out does not make the
  // pool look unfilled.
  return pool.ActiveList().size() + pool.DeactiveList().size() >=
         static_cast<std::size_t>(InitializeScene::INIT_POOL_NUM);
}

void ContentHarness::WaitForBallPool() {
  if (!booted_) Boot();
  if (!RunUntil(&ContentHarness::BallPoolFilled, FIELD_FRAME_LIMIT))
    throw std::runtime_error("Failed to set up the field: the boot never filled its pool of balls.");
}

void ContentHarness::LoadField() {
  // Comes before anything is booted or loaded, so a refused second call leaves the first field
  // untouched.
  if (data_) throw std::logic_error("Failed to enter a stage: this harness has entered one already.");
  if (!booted_) Boot();
  // Additive keeps the boot scene loaded, whose flow is still needed to fill the pool.
  auto load = engine::SceneManager::LoadSceneAsync(content::STAGE_SCENE, engine::LoadSceneMode::Additive);
  if (!RunUntil([&] { return load.IsDone(); }, FIELD_FRAME_LIMIT))
    throw std::runtime_error("Failed to enter a stage: the stage scene never loaded.");
  WaitForBallPool();
}

StagePlayData& ContentHarness::EnterStage(std::shared_ptr<Master::MasterStage> record, Field field) {
  // Checked before LoadField, so a null record runs no frames.
  if (!record) throw std::invalid_argument("Failed to enter a stage: no record given.");
  LoadField();
  return Place(std::move(record), field);
}

StagePlayData& ContentHarness::EnterStage(int id, Field field) {
  LoadField();
  Master::MasterManager& master = Master::MasterManager::Instance();
  master.Init();
  std::shared_ptr<Master::MasterStage> record = master.Stage().Get(id);
  if (!record) {
    throw std::runtime_error("Failed to enter stage " + std::to_string(id) +
                             ": the stage table has no such record.");
  }
  return Place(std::move(record), field);
}

StagePlayData& ContentHarness::Place(std::shared_ptr<Master::MasterStage> record, Field field) {
  data_ = std::make_shared<StagePlayData>();
  data_->masterStageId = record->id;
  // Copied, not moved, because the record is still read for the goals and blocks below.
  data_->masterStage = record;
  Game::Instance()->SetStagePlayData(data_);

  // Shown first, then placed, as a stage start does.
  GoalManager& goals = *GoalManager::Instance();
  const struct {
    Goal& goal;
    ColorType color;
    engine::Vec3 position;
  } each[] = {{*goals.Red(), ColorType::Red, record->redPos},
              {*goals.Green(), ColorType::Green, record->greenPos},
              {*goals.Blue(), ColorType::Blue, record->bluePos}};
  for (const auto& g : each) {
    // A hidden goal is not moved, so its position says nothing about the record.
    const bool shown =
        field.goals == Goals::All || (field.goals == Goals::Playing && StageRules::Plays(*record, g.color));
    g.goal.GetGameObject().SetActive(shown);
    if (shown) g.goal.GetTransform().SetPosition(g.position);
  }

  OperatableManager& blocks = *OperatableManager::Instance();
  // Clearing first makes the count exact. For a record with 2 starting blocks, -1 brings out
  // blocks 0 and 1, 3 brings out 0 to 2, and 0 none.
  blocks.DisableAll();
  const int out = field.blocks >= 0 ? field.blocks : record->initOperatableNum;
  for (int i = 0; i < out; ++i) blocks.Activate(i);
  // Switched on last, once goals and blocks are in place.
  BallManager::Instance()->Activate(true);
  return *data_;
}

}  // namespace support
