#include "game/stage/StageStartState.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "game/stage/BallManager.h"
#include "game/stage/BaseGameStateMachine.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageRules.h"
#include "game/ui/GameView.h"
#include "game/ui/OperateView.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UIViewManager.h"

namespace {
/// The stage that teaches the drag with the finger hint.
constexpr int TUTORIAL_STAGE_ID = 1;
}  // namespace

StageStartState::StageStartState(BaseGameStateMachine& parent) : BaseGameState(parent) {
  // Room for every colour, so that filling the list on entry never allocates.
  colorTypeList.reserve(3);
}

StageStartState::~StageStartState() { startTask_.Stop(); }

void StageStartState::OnEnter() {
  colorTypeList.clear();
  colorIdx = 0;
  time = 0;
  StagePlayData& data = *parent->StagePlayData();
  const Master::MasterStage& m = *data.masterStage;

  GoalManager& goals = *GoalManager::Instance();
  Goal& red = *goals.Red();
  Goal& green = *goals.Green();
  Goal& blue = *goals.Blue();
  red.GetGameObject().SetActive(StageRules::Plays(m, ColorType::Red));
  green.GetGameObject().SetActive(StageRules::Plays(m, ColorType::Green));
  blue.GetGameObject().SetActive(StageRules::Plays(m, ColorType::Blue));

  engine::Random::InitState(m.initSeed);

  StageRules::FillColorCycle(m, colorTypeList);
  if (StageRules::Plays(m, ColorType::Red)) red.GetTransform().SetPosition(m.redPos);
  if (StageRules::Plays(m, ColorType::Green)) green.GetTransform().SetPosition(m.greenPos);
  if (StageRules::Plays(m, ColorType::Blue)) blue.GetTransform().SetPosition(m.bluePos);

  data.gameView->Init(parent->StagePlayData(), red.GetTransform(), green.GetTransform(), blue.GetTransform());

  generatePosition = StageRules::LaunchPosition(m);

  if (m.id == TUTORIAL_STAGE_ID) {
    tutorialView = UIViewManager::Instance().AddView<TutorialView>("TutorialView", true);
    tutorialView->Play();
    // Through a reference: the callback stays safe after the view is gone.
    Game::Instance()->OnUp = [view = tutorialView] {
      if (TutorialView* v = view.Get()) v->Stop();
    };
  }

  startTask_.Stop();
  startTask_ = engine::Tasks::Run(StartTask());

  BallManager::Instance()->Activate(true);
  data.operateView->Show(true);

  OperatableManager& blocks = *OperatableManager::Instance();
  blocks.DisableAll();
  for (int i = 0; i < m.initOperatableNum; ++i) blocks.Activate(i);
  // The display's Init above asked before the stage's blocks were out: with every block out there
  // is no spare one, and the ad button must not offer one.
  data.gameView->UpdateAdButton();

  data.gameView->Show(true);
  SetReady(true);
}

void StageStartState::OnUpdate(float deltaTime) { UpdateGenerate(deltaTime); }

void StageStartState::UpdateGenerate(float deltaTime) {
  // The game stands still while an advertisement is up: no launch and no countdown.
  if (engine::Time::TimeScale() <= 0) return;
  StageRules::LaunchStep(*parent->StagePlayData(), colorTypeList, colorIdx, time, deltaTime,
                         [this](ColorType c) { BallManager::Instance()->Generate(generatePosition, c); });
}

engine::Task StageStartState::StartTask() {
  // The play data outlives this task: the state stops it before the machine lets the data go.
  StagePlayData* data = parent->StagePlayData().get();
  if (data->masterStage->totalBall >= 1) {
    co_await engine::Until([data] { return !data->CanLaunch(); });
    co_await engine::Until([] { return !BallManager::Instance()->ExistActive(); });
  } else {
    co_await engine::Until([data] { return data->IsClear(); });
  }
  Change(GameStateType::StageEnd);
}

void StageStartState::OnExit() {
  StagePlayData& data = *parent->StagePlayData();
  data.operateView->Show(false);
  data.gameView->Show(false);
}
