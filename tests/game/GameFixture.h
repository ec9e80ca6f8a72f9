// Fixture for game tests: an engine with null back ends, a boot scene holding the scene
// manager, "RootUI" and the camera rig, and minimal view templates.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/CameraManager.h"
#include "game/ui/FadeView.h"
#include "game/ui/GuardInputView.h"
#include "tests/support/EngineFixture.h"

class GameFixture : public EngineFixture {
 protected:
  /// Registers a view template "UI/Views/<name>" whose root carries a TView.
  template <class TView>
  static void RegisterView(const std::string& name) {
    engine::Resources::Register<engine::Template>(
        "UI/Views/" + name, engine::Template::Make<engine::RectTransform>(name, [](engine::GameObject& root) {
          auto& canvas = root.AddComponent<engine::Canvas>();
          root.AddComponent<engine::CanvasScaler>();
          auto& group = root.AddComponent<engine::CanvasGroup>();
          auto& view = root.AddComponent<TView>();
          view.canvas = &canvas;
          view.canvasGroup = &group;
        }));
  }

  /// Boots with the scene manager; `withFade` registers the fade view template too.
  void Boot(bool withFade) {
    RegisterView<GuardInputView>("GuardInputView");
    if (withFade) RegisterView<FadeView>("FadeView");
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene&) {
      engine::GameObject::Create("RootUI");
      auto& rig = engine::GameObject::Create("CameraRig");
      auto& cm = rig.AddComponent<Utils::CameraManager>();
      auto& cam = engine::GameObject::Create("MainCamera", &rig.GetTransform());
      cm.SetCamera(&cam.AddComponent<engine::Camera>());
      engine::GameObject::Create("GameSceneManager").AddComponent<GameSceneManager>();
    });
    engine.AddStartupHook(&GameSceneManager::InitializeBeforeSceneLoad);
    engine.Boot("Boot");
  }

  GameSceneManager& Manager() { return *GameSceneManager::Instance(); }
};
