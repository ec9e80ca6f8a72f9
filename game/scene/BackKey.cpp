#include "game/scene/BackKey.h"

#include "engine/core/Engine.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/TitleScene.h"

void BackKey::Press() {
  engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
  if (manager) {
    if (auto* game = dynamic_cast<GameScene*>(manager->CurrentScene())) {
      // It asks before it leaves; a press while the stage cannot be left (an ad is up, a change
      // is under way) is dropped.
      game->PressBack();
      return;
    }
    if (auto* title = dynamic_cast<TitleScene*>(manager->CurrentScene()); title && title->CloseTopView())
      return;
  }
  engine::Engine::Current().RequestQuit();
}
