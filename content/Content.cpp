#include "content/Content.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/PlayField.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
  engine.AddStartupHook(&GameSceneManager::InitializeBeforeSceneLoad);
  if (engine::PhysicsSystem* physics = engine.GetSystem<engine::PhysicsSystem>()) {
    physics->Layers().Register(PlayField::OPERATABLE_LAYER);
  }
  RegisterViewTemplates();
  RegisterPlayTemplates();
  RegisterBootScene();
  RegisterStageScene();
}

}  // namespace content
