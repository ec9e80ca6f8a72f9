#include "game/stage/StageStartState.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "game/scene/GameSceneManager.h"
#include "game/sound/SoundManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BaseGameStateMachine.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageRules.h"
#include "game/ui/ClearBannerView.h"
#include "game/ui/GameView.h"
#include "game/ui/OperateView.h"
#include "game/ui/StageIntroView.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UIViewManager.h"

namespace {
/// The stage that teaches the drag with the finger hint.
constexpr int TUTORIAL_STAGE_ID = 1;

/// The view registered under `name`, made the first time it is asked for.
template <class T>
engine::Ref<T> ViewOf(const std::string& name) {
  UIViewManager& views = UIViewManager::Instance();
  if (engine::Ref<T> view = views.GetView<T>(name)) return view;
  return views.AddView<T>(name, true);
}

/// Whether a block has been dragged from its home in this attempt.
bool ABlockWasMoved() {
  const OperatableManager& blocks = *OperatableManager::Instance();
  for (std::size_t i = 0; i < blocks.operatableList.size(); ++i) {
    const engine::GameObject* block = blocks.operatableList[i].Get();
    if (block && block->ActiveSelf() &&
        !(block->GetTransform().Position() == OperatableManager::Home(static_cast<int>(i))))
      return true;
  }
  return false;
}

StageRules::ColorCounts BallsInPlay() {
  StageRules::ColorCounts counts{};
  for (const engine::Ref<Ball>& ref : BallManager::Instance()->BallPool().ActiveList())
    if (const Ball* ball = ref.Get()) ++counts[static_cast<std::size_t>(ball->ColorType())];
  return counts;
}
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
  data.decided.reset();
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

  // A hint still showing from the first stage has no place on another.
  if (TutorialView* tutorial = tutorialView.Get();
      tutorial && m.id != TUTORIAL_STAGE_ID && tutorial->IsPlaying())
    tutorial->Stop();

  // The beat before the first ball: the stage's number, goals and ball limit.
  introView_ = ViewOf<StageIntroView>("StageIntroView");
  introTime_ = StageIntroView::SECONDS;
  introView_->Init(m);
  introView_->SetTimeLeft(introTime_);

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

void StageStartState::EndIntro() {
  introTime_ = 0;
  introView_->SetTimeLeft(0);
  const Master::MasterStage& m = *parent->StagePlayData()->masterStage;
  if (m.id != TUTORIAL_STAGE_ID) return;
  tutorialView = UIViewManager::Instance().AddView<TutorialView>("TutorialView", true);
  tutorialView->Play();
  // Only a drag ends the hint: a tap beside the block leaves it showing. Through a reference:
  // the callback stays safe after the view is gone.
  Game::Instance()->OnUp = [view = tutorialView] {
    TutorialView* v = view.Get();
    if (v && v->IsPlaying() && ABlockWasMoved()) v->Stop();
  };
}

void StageStartState::OnUpdate(float deltaTime) {
  if (introTime_ > 0) {
    introTime_ -= deltaTime;
    // The first ball leaves in the first update after the intro, as after an entry without one.
    if (introTime_ > 0) {
      introView_->SetTimeLeft(introTime_);
    } else {
      EndIntro();
    }
    return;
  }
  UpdateGenerate(deltaTime);
}

void StageStartState::UpdateGenerate(float deltaTime) {
  // The game stands still while an advertisement is up: no launch and no countdown.
  if (engine::Time::TimeScale() <= 0) return;
  StageRules::LaunchStep(*parent->StagePlayData(), colorTypeList, colorIdx, time, deltaTime,
                         [this](ColorType c) { BallManager::Instance()->Generate(generatePosition, c); });
}

bool StageStartState::Decide(StagePlayData& data) {
  const StageRules::ColorCounts inPlay = BallsInPlay();
  const StageRules::Outcome outcome = StageRules::Decide(data, inPlay);
  if (outcome == StageRules::Outcome::Open) return false;
  const Master::MasterStage& m = *data.masterStage;
  int needed = 0;
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue})
    if (StageRules::Plays(m, c)) needed += StageRules::Target(m, c);
  int blocks = 0;
  for (const auto& ref : OperatableManager::Instance()->operatableList)
    if (ref && ref->ActiveSelf()) ++blocks;
  const bool cleared = outcome == StageRules::Outcome::Cleared;
  data.decided = StageStars::Attempt{.cleared = cleared,
                                     .needed = needed,
                                     .lost = StageRules::Lost(data, inPlay),
                                     // Every attempt starts with the stage's own blocks only.
                                     .extraBlock = blocks > m.initOperatableNum};

  // Decided: the player's part is over; what is left plays out fast under the celebration.
  GameSceneManager::Instance()->Guard(true);
  if (TutorialView* tutorial = tutorialView.Get(); tutorial && tutorial->IsPlaying()) tutorial->Stop();
  data.gameView->adRoot->SetActive(false);
  data.speed.BeginPlayOut();
  data.speed.UpdatePlayOut(data);
  if (cleared) {
    data.gameView->PopGauges();
    bannerView_ = ViewOf<ClearBannerView>("ClearBannerView");
    bannerView_->Play();
    SoundManager::Instance()->Play("Result");
  }
  return true;
}

engine::Task StageStartState::StartTask() {
  // The play data outlives this task: the state stops it before the machine lets the data go.
  StagePlayData* data = parent->StagePlayData().get();
  co_await engine::Until([this, data] { return Decide(*data); });
  if (data->masterStage->totalBall >= 1) {
    // A stage with a ball limit plays every ball out; the end state then finds none in play.
    while (data->CanLaunch() || BallManager::Instance()->ExistActive()) {
      data->speed.UpdatePlayOut(*data);
      co_await engine::NextFrame();
    }
  }
  Change(GameStateType::StageEnd);
}

void StageStartState::OnExit() {
  StagePlayData& data = *parent->StagePlayData();
  data.operateView->Show(false);
  // The stage display stays through the play-out; the result takes its place.
}
