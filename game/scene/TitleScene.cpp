#include "game/scene/TitleScene.h"

#include <memory>

#include "engine/core/Scene.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/SceneLoader.h"
#include "game/stage/BallManager.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"

engine::Task TitleScene::OnBeforeEnter() {
  // The demo balls must leave play below the field or at the end of their life also on the
  // first visit, before any stage has switched the sweep on; else they pile up for as long as
  // the title is shown.
  BallManager::Instance()->Activate(true);
  engine::AsyncOperation load =
      engine::SceneManager::LoadSceneAsync(TITLE_SCENE, engine::LoadSceneMode::Additive);
  titleView = UIViewManager::Instance().AddView<TitleView>("TitleView", true);
  titleView->Init(&TitleScene::PushPlay, &TitleScene::PushSettings);
  while (!load.IsDone()) co_await engine::NextFrame();
}

engine::Task TitleScene::OnExit() {
  BallManager::Instance()->KillAll();
  co_return;
}

engine::Task TitleScene::OnAfterExit() { co_await SceneLoader::UnloadAsync(TITLE_SCENE); }

void TitleScene::PushPlay() { GameSceneManager::Instance()->ChangeScene(std::make_shared<GameScene>()); }

void TitleScene::PushSettings() {}
