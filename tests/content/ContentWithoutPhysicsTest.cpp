// Content in an engine built without physics (by hand, not by EngineSetup): what is missing is
// said once, clearly, instead of passing in silence.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/platform/fake/FakeAdSdk.h"
#include "engine/tween/TweenSystem.h"
#include "game/stage/OperatableManager.h"

TEST(ContentWithoutPhysics, TheMissingLayerIsReportedOnceAndTheBlocksStillStand) {
  engine::CaptureLogSink log;
  engine::Engine engine;
  engine.AddSystem(std::make_unique<engine::MainThreadQueue>());
  engine.AddSystem(std::make_unique<engine::TweenSystem>());
  // The boot starts the ad SDK: one that never completes, so that only the physics is missing.
  engine.AddSystem(std::make_unique<engine::FakeAdSdk>());
  content::RegisterAll(engine);
  engine.Boot(content::BOOT_SCENE);
  for (int i = 0; i < 2; ++i) {
    auto load = engine::SceneManager::LoadSceneAsync(content::STAGE_SCENE, engine::LoadSceneMode::Additive);
    while (!load.IsDone()) engine.Frame();
    auto unload = engine::SceneManager::UnloadSceneAsync(content::STAGE_SCENE);
    while (!unload.IsDone()) engine.Frame();
  }
  auto load = engine::SceneManager::LoadSceneAsync(content::STAGE_SCENE, engine::LoadSceneMode::Additive);
  while (!load.IsDone()) engine.Frame();
  EXPECT_EQ(OperatableManager::Instance()->operatableList.front()->Layer(), 0);
  EXPECT_EQ(
      log.Texts(engine::LogLevel::Error),
      (std::vector<std::string>{
          "Content: Failed to register the physics layer 'Operatable': the engine has no physics system.",
          "Stage: Failed to put the blocks on the physics layer 'Operatable': no layer has that name, so "
          "they stay on layer 0."}));
}
