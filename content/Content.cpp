#include "content/Content.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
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
  // The pictures and every kind of draw ready in the boot's first frames, while it waits for
  // the ball pool and the advertising SDK: none of them stalls the title's or a stage's first.
  if (engine::RenderSystem* render = engine.GetSystem<engine::RenderSystem>()) render->WarmUp("Pictures");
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
