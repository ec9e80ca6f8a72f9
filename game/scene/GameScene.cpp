#include "game/scene/GameScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/SceneLoader.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/Operatable.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/StageProgress.h"
#include "game/ui/GameView.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/OperateView.h"
#include "game/ui/PopupView.h"
#include "game/ui/ToastView.h"
#include "game/ui/UIViewManager.h"

engine::Task GameScene::OnBeforeEnter() {
  stagePlayData = std::make_shared<::StagePlayData>();
  engine::AsyncOperation load =
      engine::SceneManager::LoadSceneAsync(STAGE_SCENE, engine::LoadSceneMode::Additive);
  UIViewManager& views = UIViewManager::Instance();
  gameView = views.AddView<::GameView>("GameView", true);
  gameView->Show(false);
  operateView = views.AddView<::OperateView>("OperateView", true);
  operateView->Show(false);
  toastView_ = views.AddView<::ToastView>("ToastView", true);
  toastView_->Init();
  while (!load.IsDone()) co_await engine::NextFrame();

  engine::Ref<Game> game = Game::Instance();
  operateView->Init([game](engine::Vec2 p) { game->Down(p); }, [game](engine::Vec2 p) { game->Drag(p); },
                    [game](engine::Vec2 p) { game->Up(p); }, [game](engine::Vec2 p) { game->Up(p); });
  game->SetStagePlayData(stagePlayData);

  // The start-up check makes sure of stage 1; an id the table lacks (it has warned) begins there.
  Master::MasterStageCollection& table = Master::MasterManager::Instance().Stage();
  std::shared_ptr<Master::MasterStage> first = table.Get(firstStageId_);
  if (!first) first = table.Get(StageProgress::FIRST_STAGE_ID);
  stagePlayData->masterStageId = first ? first->id : StageProgress::FIRST_STAGE_ID;
  stagePlayData->masterStage = std::move(first);
  stagePlayData->gameView = gameView;
  stagePlayData->operateView = operateView;
  // Weak: the ad button may outlive this scene by a frame while the scene manager clears up.
  stagePlayData->OnPushAd = [self = weak_from_this()] {
    if (std::shared_ptr<GameScene> scene = self.lock()) scene->ShowAds();
  };

  GoalManager& goals = *GoalManager::Instance();
  gameView->Init(stagePlayData, goals.Red()->GetTransform(), goals.Green()->GetTransform(),
                 goals.Blue()->GetTransform());
}

engine::Task GameScene::OnEnter() {
  stateMachine = std::make_unique<StageGameStateMachine>();
  stateMachine->Init(stagePlayData, GameStateType::StageStart);
  co_return;
}

engine::Task GameScene::OnAfterExit() { co_await SceneLoader::UnloadAsync(STAGE_SCENE); }

void GameScene::OnUpdate() {
  if (stateMachine) stateMachine->OnUpdate(engine::Time::DeltaTime());
}

void GameScene::ShowAds() {
  showingAd_ = true;
  stagePlayData->speed.SetHold(StageSpeed::Hold::Ad, true);
  std::weak_ptr<GameScene> self = weak_from_this();
  // Time runs again whichever way the ad ends, also when this scene is gone by then.
  auto release = [](GameScene* scene) {
    if (!scene) {
      engine::Time::SetTimeScale(1);
      return;
    }
    scene->showingAd_ = false;
    scene->stagePlayData->speed.SetHold(StageSpeed::Hold::Ad, false);
  };
  auto rewardAd = [] {
    engine::Ref<AdsManager> ads = AdsManager::Instance();
    return ads ? ads->RewardAd() : nullptr;
  };
  auto onFinished = [self, release] {
    std::shared_ptr<GameScene> scene = self.lock();
    release(scene.get());
    if (scene) scene->GenerateOperatable();
  };
  auto onFailed = [self, release, rewardAd] {
    std::shared_ptr<GameScene> scene = self.lock();
    release(scene.get());
    // Closed by the player, the ad showed; otherwise none could be shown.
    if (!scene || (rewardAd() && rewardAd()->IsClosed())) return;
    if (::ToastView* toast = scene->toastView_.Get())
      toast->ShowMessage(NO_AD_MESSAGE, engine::Rgba::White());
  };
  // An SDK that never became ready has no rewarded ad: the button fails at once.
  if (AdsReward* reward = rewardAd()) {
    reward->Show(onFinished, onFailed);
  } else {
    onFailed();
  }
}

void GameScene::GenerateOperatable() {
  if (engine::GameObject* block = OperatableManager::Instance()->GetAvalable()) {
    block->SetActive(true);
    // The granted block arrives with a burst and a flash, where the player looks for it.
    if (Operatable* operatable = block->GetComponent<Operatable>()) operatable->Arrive();
  }
  if (::GameView* view = gameView.Get()) view->UpdateAdButton();
}

bool GameScene::CanLeave() const {
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  return !showingAd_ && stateMachine && manager && manager->Ready();
}

bool GameScene::BackToTitle() {
  if (!CanLeave()) return false;
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  // The states go first, with the tasks they wait in, so nothing of the stage runs on while
  // the scene is left; the balls leave play, the guard (up while balls finish) comes down and
  // time runs at its normal speed again (a question or a play-out may have changed it).
  stateMachine.reset();
  BallManager::Instance()->KillAll();
  manager->Guard(false);
  if (PopupView* popup = leavePopup_.Get(); popup && IsAsking()) popup->Show(false);
  engine::Time::SetTimeScale(1);
  manager->ChangeScene(std::make_shared<TitleScene>());
  return true;
}

bool GameScene::IsAsking() const {
  return stagePlayData && stagePlayData->speed.Held(StageSpeed::Hold::Question);
}

bool GameScene::AskToLeave() {
  if (!CanLeave()) return false;
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  if (!leavePopup_) leavePopup_ = UIViewManager::Instance().AddView<PopupView>("PopupView", true);
  PopupView& popup = *leavePopup_;
  // The guard (up while a decided attempt plays out) would cover the popup's buttons: it comes
  // down while the question is up, and back if the player stays.
  const bool guarded = manager->GetGuardInputView()->GetGameObject().ActiveSelf();
  std::weak_ptr<GameScene> self = weak_from_this();
  popup.Init(
      LEAVE_TITLE, LEAVE_MESSAGE,
      [self] {
        if (std::shared_ptr<GameScene> scene = self.lock()) {
          scene->stagePlayData->speed.SetHold(StageSpeed::Hold::Question, false);
          scene->BackToTitle();
        }
      },
      [self, guarded] {
        if (std::shared_ptr<GameScene> scene = self.lock()) scene->Stay(guarded);
      });
  popup.ShowCancel();
  popup.SetSmallMode();
  manager->Guard(false);
  stagePlayData->speed.SetHold(StageSpeed::Hold::Question, true);
  popup.Open();
  return true;
}

void GameScene::Stay(bool guarded) {
  stagePlayData->speed.SetHold(StageSpeed::Hold::Question, false);
  if (engine::Ref<GameSceneManager> manager = GameSceneManager::Instance()) manager->Guard(guarded);
}

void GameScene::PressBack() {
  if (PopupView* popup = leavePopup_.Get(); popup && IsAsking()) {
    // Esc again is the popup's cancel, sound and all; a copy, since the answer may replace it.
    if (std::shared_ptr<ButtonAction> cancel = popup->noButton->onClickAction) cancel->OnAction(true);
    return;
  }
  AskToLeave();
}
