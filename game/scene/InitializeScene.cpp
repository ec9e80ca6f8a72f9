#include "game/scene/InitializeScene.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AdsManager.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"

engine::Task InitializeScene::OnBeforeEnter() {
  AdsManager::Instance()->RequestATT();
  co_await engine::NextFrame();
}

engine::Task InitializeScene::OnEnter() {
  AdsManager& ads = *AdsManager::Instance();
  ads.Init(ads.IsAuthorizedATT());
  Master::MasterManager::Instance().Init();
  BallPool& pool = BallManager::Instance()->BallPool();
  // On the pool, so the fill ends with it; this scene waits for it.
  co_await pool.StartTask(pool.InitTask(INIT_POOL_NUM));
  // An SDK that never completes its start must not keep the game on the boot screen: after the
  // time-out on the real-time clock (it runs on while the game is paused) the game goes on
  // without ads, and the ad button fails at once.
  const double start = engine::Time::Realtime();
  while (!AdsManager::Instance()->IsInitialized()) {
    if (engine::Time::Realtime() - start >= ADS_INIT_TIMEOUT) {
      engine::Log::Warning("The advertising SDK did not finish its start within " +
                           std::to_string(static_cast<int>(ADS_INIT_TIMEOUT)) + " s; going on without ads.");
      break;
    }
    co_await engine::NextFrame();
  }
  GameSceneManager::Instance()->ChangeScene(std::make_shared<TitleScene>());
}

engine::Task InitializeScene::OnExit() {
  GameSceneManager::Instance()->FadeOut(nullptr, EXIT_FADE_TIME);
  co_return;
}
