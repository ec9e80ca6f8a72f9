#include "game/stage/StageEndState.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Tasks.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/sound/SoundManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BaseGameStateMachine.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageProgress.h"
#include "game/ui/ClearBannerView.h"
#include "game/ui/GameView.h"
#include "game/ui/ResultView.h"
#include "game/ui/UIViewManager.h"

namespace {

/// One line per result for whoever reads the log: the stage, the outcome and the counts.
std::string ResultLine(const StagePlayData& data) {
  const Master::MasterStage& m = *data.masterStage;
  int blocks = 0;
  for (const auto& ref : OperatableManager::Instance()->operatableList)
    if (ref && ref->ActiveSelf()) ++blocks;
  const bool cleared = data.decided ? data.decided->cleared : data.IsClear();
  return "Stage " + std::to_string(m.id) + (cleared ? " CLEAR!" : " FAILED") + ": red " +
         std::to_string(data.redProgress.Value()) + "/" + std::to_string(m.red) + ", green " +
         std::to_string(data.greenProgress.Value()) + "/" + std::to_string(m.green) + ", blue " +
         std::to_string(data.blueProgress.Value()) + "/" + std::to_string(m.blue) + ", balls " +
         std::to_string(data.launchBallNum.Value()) + ", blocks " + std::to_string(blocks) +
         (cleared && data.decided ? ", stars " + std::to_string(StageStars::For(*data.decided)) : "");
}

}  // namespace

StageEndState::~StageEndState() { resultTask_.Stop(); }

void StageEndState::OnEnter() {
  GameSceneManager::Instance()->Guard(true);
  // The state is reused, so a wait from an earlier visit ends before a new one begins.
  resultTask_.Stop();
  resultTask_ = engine::Tasks::Run(ResultTask());
}

void StageEndState::OnUpdate(float) {}

engine::Task StageEndState::ResultTask() {
  std::shared_ptr<StagePlayData> data = parent->StagePlayData();
  // The balls still falling after a clear without a ball limit play out fast, and those scored
  // meanwhile still count.
  while (BallManager::Instance()->ExistActive()) {
    data->speed.UpdatePlayOut(*data);
    co_await engine::NextFrame();
  }
  data->speed.EndPlayOut();
  GameSceneManager::Instance()->Guard(false);
  UIViewManager& views = UIViewManager::Instance();
  if (ClearBannerView* banner = views.GetView<ClearBannerView>("ClearBannerView").Get()) banner->Show(false);
  data->gameView->Show(false);
  resultView = views.AddView<ResultView>("ResultView", true);
  resultView->Init(data, [this, alive = std::weak_ptr<int>(lifeToken_)] {
    if (!alive.expired()) OnNext();
  });
  engine::Log::Info(ResultLine(*data));
  StageProgress::RecordResult(*data);
  // A clear had its fanfare in the frame it was decided; a failure sounds here, with its result.
  if (!resultView->Cleared()) SoundManager::Instance()->Play("Failed");
}

void StageEndState::OnNext() {
  StagePlayData& data = *parent->StagePlayData();
  if (data.decided ? data.decided->cleared : data.IsClear()) {
    const int k = data.masterStage->next;
    if (k == -1) {
      GameSceneManager::Instance()->ChangeScene(std::make_shared<TitleScene>());
      return;
    }
    std::shared_ptr<Master::MasterStage> next = Master::MasterManager::Instance().Stage().Get(k);
    if (!next) {
      // The start-up check refuses such a table; should one slip through, the run ends here
      // (the lookup has warned) rather than a stage start without a record.
      GameSceneManager::Instance()->ChangeScene(std::make_shared<TitleScene>());
      return;
    }
    data.masterStageId = k;
    data.masterStage = std::move(next);
  }
  Change(GameStateType::StageStart);
}

void StageEndState::OnExit() {
  StagePlayData& data = *parent->StagePlayData();
  data.Reset();
  // Matters when the state is left while ResultTask is still waiting with the guard up.
  GameSceneManager::Instance()->Guard(false);
  UIViewManager::Instance().RemoveView(resultView.Get(), false);
  GoalManager::Instance()->HideAll();
  OperatableManager::Instance()->DisableAll();
}
