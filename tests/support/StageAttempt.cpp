#include "tests/support/StageAttempt.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AppInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/facade/GameFacade.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/Game.h"
#include "game/stage/PlayField.h"
#include "game/stage/StageStartState.h"
#include "tests/support/ContentHarness.h"
#include "tests/support/GameInput.h"

namespace support {

namespace {

// The boot, the title and its fade take a few seconds of frames; a minute is plenty.
constexpr long FLOW_FRAME_LIMIT = 30L * 60;
// A block this far from where the attempt found it (world units) has been dragged.
constexpr float MOVED = 0.05f;

/// Hands on the input of whoever plays now: nobody on the first stage, a player that presses
/// the result's next button, then the attempt's player (or nobody).
class Gate : public engine::InputSource {
 public:
  engine::InputSource* to = nullptr;
  void Read(long frame, engine::InputFrame& out) override {
    if (to) to->Read(frame, out);
  }
};

GameScene* Scene() {
  engine::Ref<GameSceneManager> m = GameSceneManager::Instance();
  return m ? dynamic_cast<GameScene*>(m->CurrentScene()) : nullptr;
}

bool InStart() {
  GameScene* g = Scene();
  return g && g->StateMachine() && dynamic_cast<StageStartState*>(g->StateMachine()->CurrentState());
}

bool TitleReady() {
  engine::Ref<GameSceneManager> m = GameSceneManager::Instance();
  return m && dynamic_cast<TitleScene*>(m->CurrentScene()) && m->Ready();
}

}  // namespace

AttemptResult PlayAttempt(int stageId, const AttemptOptions& options) {
  std::optional<AutoPlayer> player;
  if (options.player) player.emplace(*options.player);
  AutoPlayer usher;
  Gate gate;
  // The game's own lines stay out of the caller's output.
  engine::CaptureLogSink log;
  ContentHarness game({.input = GameInput({&gate}), .services = AppServices()});
  engine::Engine& engine = game.Engine();
  game.Boot();
  if (!game.RunUntil(&TitleReady, FLOW_FRAME_LIMIT)) throw std::runtime_error("the title never came");
  TitleScene::PushPlay();
  if (!game.RunUntil(&InStart, FLOW_FRAME_LIMIT)) throw std::runtime_error("the first stage never began");

  StagePlayData& data = *Scene()->StagePlayData();
  const std::shared_ptr<Master::MasterStage> record = Master::MasterManager::Instance().Stage().Get(stageId);
  if (!record) throw std::runtime_error("the stage table has no stage " + std::to_string(stageId));
  if (record->id != data.masterStage->id) {
    // The first stage is cleared at once and leads on to this one, which then begins as every
    // stage of a run but the first does: after a result and its next button.
    auto first = std::make_shared<Master::MasterStage>(*data.masterStage);
    first->next = record->id;
    data.masterStage = first;
    // The hint of the first stage goes, as a person's first release sends it.
    if (Game::Instance()->OnUp) Game::Instance()->OnUp();
    data.redProgress = first->red;
    data.greenProgress = first->green;
    data.blueProgress = first->blue;
    if (!game.RunUntil([] { return GameFacade::Read().stage == GameFacade::Stage::Result; },
                       FLOW_FRAME_LIMIT))
      throw std::runtime_error("the first stage's result never came");
    game.Frames(options.startLater);
    gate.to = &usher;
    if (!game.RunUntil([&] { return InStart() && data.masterStage->id == record->id; }, FLOW_FRAME_LIMIT))
      throw std::runtime_error("stage " + std::to_string(stageId) + " never began");
  }
  gate.to = player ? &*player : nullptr;

  AttemptResult result;
  result.blocksOut = record->initOperatableNum;
  result.totalBall = record->totalBall;
  std::array<std::optional<engine::Vec3>, PlayField::OPERATABLE_COUNT> found;
  std::array<bool, PlayField::OPERATABLE_COUNT> moved{};
  for (std::size_t i = 0; i < found.size(); ++i)
    if (std::optional<GameFacade::Pose> b = GameFacade::Block(i)) found[i] = b->position;

  const long start = static_cast<long>(engine.FrameCount());
  // A stage launches its first ball in the frame it begins, which may be the one just run.
  long firstLaunch = data.launchBallNum.Value() > 0 ? start : -1;
  // Which launch each ball in play came from, to tell which one completed the stage.
  std::map<const Ball*, int> launchOf;
  std::map<const Ball*, int> before;
  for (;;) {
    before = launchOf;
    engine.Frame();
    const long now = static_cast<long>(engine.FrameCount());
    if (firstLaunch < 0 && data.launchBallNum.Value() > 0) firstLaunch = now;

    launchOf.clear();
    int next = data.launchBallNum.Value();
    const auto& active = BallManager::Instance()->BallPool().ActiveList();
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
      const Ball* b = it->Get();
      auto seen = before.find(b);
      // A pooled ball launched anew has its full life again.
      launchOf[b] = seen != before.end() && b->DeadTime() <= b->liftTime - 0.02f ? seen->second : next--;
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
      std::optional<GameFacade::Pose> b = GameFacade::Block(i);
      if (found[i] && b && (b->position - *found[i]).Length() > MOVED) moved[i] = true;
    }
    if (!result.cleared && data.IsClear()) {
      result.cleared = true;
      result.framesToClear = now - firstLaunch;
      result.launched = data.launchBallNum.Value();
      // The ball that filled the last goal left play in this frame (and may be in play again,
      // launched anew from the pool).
      for (const auto& [b, n] : before) {
        auto still = launchOf.find(b);
        if (still == launchOf.end() || still->second != n)
          result.clearedAtLaunch = std::max(result.clearedAtLaunch, n);
      }
    }
    if (GameFacade::Read().stage == GameFacade::Stage::Result) {
      result.framesToResult = now - firstLaunch;
      break;
    }
    const long since = firstLaunch >= 0 ? now - firstLaunch : now - start;
    if (since > options.frameLimit) {
      result.timedOut = !result.cleared;
      break;
    }
  }
  if (!result.cleared) result.launched = data.launchBallNum.Value();
  result.blocksMoved = static_cast<int>(std::count(moved.begin(), moved.end(), true));
  return result;
}

}  // namespace support
