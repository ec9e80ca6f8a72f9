#include "content/Content.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/PlayField.h"

namespace content {

void RegisterAll(engine::Engine& engine) {
  engine.AddStartupHook(&GameSceneManager::InitializeBeforeSceneLoad);
  if (engine::PhysicsSystem* physics = engine.GetSystem<engine::PhysicsSystem>()) {
    physics->Layers().Register(PlayField::OPERATABLE_LAYER);
  } else {
    engine.ReportOnce("Content: Failed to register the physics layer '" +
                      std::string(PlayField::OPERATABLE_LAYER) + "': the engine has no physics system.");
  }
  RegisterViewTemplates();
  RegisterStageViewTemplates();
  RegisterMenuViewTemplates();
  RegisterPageViewTemplates();
  RegisterFacilityViewTemplates();
  RegisterGalleryTemplates();
  RegisterPlayTemplates();
  RegisterBootEngineScene();
  RegisterStageEngineScene();
  RegisterTitleEngineScene();
}

}  // namespace content
