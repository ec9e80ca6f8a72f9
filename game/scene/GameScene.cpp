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
#include "game/ui/GameView.h"
#include "game/ui/OperateView.h"
#include "game/ui/ToastView.h"
#include "game/ui/UIViewManager.h"

namespace {
/// A new game always begins here.
constexpr int FIRST_STAGE_ID = 1;
}  // namespace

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

  stagePlayData->masterStageId = FIRST_STAGE_ID;
  stagePlayData->masterStage = Master::MasterManager::Instance().Stage().Get(FIRST_STAGE_ID);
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
  engine::Time::SetTimeScale(0);
  showingAd_ = true;
  std::weak_ptr<GameScene> self = weak_from_this();
  // Time runs again whichever way the ad ends, also when this scene is gone by then.
  auto onFinished = [self] {
    engine::Time::SetTimeScale(1);
    if (std::shared_ptr<GameScene> scene = self.lock()) {
      scene->showingAd_ = false;
      scene->GenerateOperatable();
    }
  };
  auto rewardAd = [] {
    engine::Ref<AdsManager> ads = AdsManager::Instance();
    return ads ? ads->RewardAd() : nullptr;
  };
  auto onFailed = [self, rewardAd] {
    engine::Time::SetTimeScale(1);
    std::shared_ptr<GameScene> scene = self.lock();
    if (!scene) return;
    scene->showingAd_ = false;
    // Closed by the player, the ad showed; otherwise none could be shown.
    if (AdsReward* reward = rewardAd(); reward && reward->IsClosed()) return;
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

bool GameScene::BackToTitle() {
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  if (showingAd_ || !stateMachine || !manager || !manager->Ready()) return false;
  // The states go first, with the tasks they wait in, so nothing of the stage runs on while
  // the scene is left; the balls leave play and the guard (up while balls finish) comes down.
  stateMachine.reset();
  BallManager::Instance()->KillAll();
  manager->Guard(false);
  manager->ChangeScene(std::make_shared<TitleScene>());
  return true;
}
