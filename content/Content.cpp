#include "content/Content.h"

#include "engine/core/Engine.h"
#include "game/scene/GameSceneManager.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
  engine.AddStartupHook(&GameSceneManager::InitializeBeforeSceneLoad);
  RegisterViewTemplates();
  RegisterBootScene();
}

}  // namespace content
