// autoplay_lab TABLE.json [TRIES] [STAGE]: how reliably the built-in player clears each stage of a
// table. Each stage is played TRIES times (default 8) from a fresh start, the player waiting 0, 3, 9, 18,
// ... frames before its first move, so that each try plays out a little differently; it prints
// per stage the attempts cleared and the frames each took to its result, @ the launch
// (1, 2, ...) of the ball that filled the last goal (on a stage with a ball limit, how many were
// left to spare), + the frames from the decision to the result view. A stage the player
// clears only now and then is one a small change will break.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/AppInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/facade/GameFacade.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/StageStartState.h"
#include "tests/support/ContentHarness.h"

namespace {

constexpr long FRAME_LIMIT = 30L * 60 * 10;

GameScene* Game() { return dynamic_cast<GameScene*>(GameSceneManager::Instance()->CurrentScene()); }

struct Result {
  bool cleared = false;
  long frames = 0;
  int clearedAtLaunch = 0;  ///< balls launched when the goals first had all they need
  long toResult = -1;       ///< frames from the attempt's decision to its result view
};

/// One attempt at `stage` from a fresh start: the run is taken to its first stage by the player,
/// which is then made stage `stage` (as a test would), and played to its result.
Result PlayOnce(int stage, int delay) {
  AutoPlayer player(AutoPlayer::Settings{.firstMoveDelay = delay});
  engine::CaptureLogSink log;
  support::ContentHarness game(
      {.input = std::make_unique<app::AppInput>(std::vector<engine::InputSource*>{&player}),
       .services = support::AppServices()});
  engine::Engine& engine = game.Engine();
  game.Boot();
  auto inStart = [] {
    GameScene* g = Game();
    return g && g->StateMachine() && dynamic_cast<StageStartState*>(g->StateMachine()->CurrentState());
  };
  while (!inStart()) {
    engine.Frame();
    if (engine.FrameCount() > FRAME_LIMIT) throw std::runtime_error("the first stage never began");
  }
  if (stage != Game()->StagePlayData()->masterStage->id) {
    StagePlayData& data = *Game()->StagePlayData();
    data.masterStageId = stage;
    data.masterStage = Master::MasterManager::Instance().Stage().Get(stage);
    Game()->StateMachine()->Change(GameStateType::StageStart);
  }
  const long start = static_cast<long>(engine.FrameCount());
  int clearedAt = 0;
  long decidedAt = -1;
  // Which launch each ball in play came from, to tell which one completed the stage.
  std::map<const Ball*, int> launchOf;
  std::map<const Ball*, int> before;
  for (;;) {
    before = launchOf;
    engine.Frame();
    const StagePlayData& data = *Game()->StagePlayData();
    launchOf.clear();
    int next = data.launchBallNum.Value();
    const auto& active = BallManager::Instance()->BallPool().ActiveList();
    for (auto it = active.rbegin(); it != active.rend(); ++it) {
      const Ball* b = it->Get();
      auto found = before.find(b);
      launchOf[b] = found != before.end() && b->DeadTime() <= b->liftTime - 0.02f ? found->second : next--;
    }
    if (!clearedAt && data.IsClear()) {
      for (const auto& [b, n] : before)
        if (!launchOf.contains(b)) clearedAt = std::max(clearedAt, n);
    }
    const long now = static_cast<long>(engine.FrameCount());
    if (decidedAt < 0 && data.decided) decidedAt = now;
    if (GameFacade::Read().stage == GameFacade::Stage::Result) {
      return {Game()->StagePlayData()->IsClear(), now - start, clearedAt,
              decidedAt < 0 ? -1 : now - decidedAt};
    }
    if (static_cast<long>(engine.FrameCount()) - start > FRAME_LIMIT) return {false, FRAME_LIMIT, 0};
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: autoplay_lab TABLE.json [TRIES] [STAGE]\n");
    return 2;
  }
  const int tries = argc > 2 ? std::atoi(argv[2]) : 8;
  const int only = argc > 3 ? std::atoi(argv[3]) : 0;
  try {
    Master::MasterManager::Instance().SetStageFileOverride(argv[1]);
    Master::MasterManager::Instance().Init();
    std::vector<int> ids;
    for (const auto& s : Master::MasterManager::Instance().Stage().GetAll())
      if (!only || s->id == only) ids.push_back(s->id);
    int allCleared = 0, all = 0;
    for (int id : ids) {
      int cleared = 0;
      std::string frames;
      for (int t = 0; t < tries; ++t) {
        const Result r = PlayOnce(id, 3 * t * (t + 1) / 2);
        cleared += r.cleared ? 1 : 0;
        frames += (r.cleared ? " " : " x") + std::to_string(r.frames);
        if (r.cleared) frames += "@" + std::to_string(r.clearedAtLaunch);
        frames += "+" + std::to_string(r.toResult);
      }
      allCleared += cleared;
      all += tries;
      std::printf("stage %d: %d/%d cleared, frames%s\n", id, cleared, tries, frames.c_str());
      std::fflush(stdout);
    }
    std::printf("all: %d/%d\n", allCleared, all);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "autoplay_lab: %s\n", ex.what());
    return 2;
  }
  return 0;
}
