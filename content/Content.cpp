#include "content/Content.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/scene/GameSceneManager.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
  engine.AddStartupHook(&GameSceneManager::InitializeBeforeSceneLoad);
  if (engine::PhysicsSystem* physics = engine::PhysicsSystem::Current()) {
    physics->Layers().Register(OPERATABLE_LAYER);
  }
  RegisterViewTemplates();
  RegisterMenuViewTemplates();
  RegisterFacilityViewTemplates();
  RegisterGalleryTemplates();
  RegisterPlayTemplates();
  RegisterBootScene();
  RegisterStageScene();
}

}  // namespace content
