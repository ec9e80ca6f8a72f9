// SceneLoader: loads and unloads engine scenes by name.
#pragma once

#include <string_view>

#include "engine/core/Scene.h"
#include "engine/task/Task.h"

class SceneLoader {
 public:
  SceneLoader() = delete;

  static engine::AsyncOperation LoadAsync(std::string_view sceneName, engine::LoadSceneMode mode);
  static engine::AsyncOperation LoadAsyncGeneral(std::string_view sceneName, engine::LoadSceneMode mode);
  /// Ends once the unload has completed.
  static engine::Task UnloadAsync(std::string sceneName);
};
