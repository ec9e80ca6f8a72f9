// Scenes: named sets of root objects, loaded and unloaded by name; the boot scene stays.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/task/Task.h"

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  const std::string& Name() const { return name_; }
  bool IsBoot() const { return boot_; }
  bool IsLoaded() const { return loaded_; }
  const std::vector<GameObject*>& RootObjects() const { return roots_; }

 private:
  friend class Engine;
  friend class SceneRegistry;

  std::string name_;
  bool boot_ = false;
  bool loaded_ = false;
  std::vector<GameObject*> roots_;
};

/// A scene load or unload under way; IsDone() turns true no earlier than the next frame.
class AsyncOperation {
 public:
  AsyncOperation() : state_(std::make_shared<State>()) {}
  bool IsDone() const { return state_->done; }
  /// Waits in a frame task until the operation is done.
  UntilDone operator co_await() const {
    return UntilDone(std::shared_ptr<const bool>(state_, &state_->done));
  }

 private:
  friend class Engine;
  struct State {
    bool done = false;
  };
  std::shared_ptr<State> state_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
 public:
  /// Content registers each engine scene by name with the code that builds its objects.
  static void RegisterScene(std::string name, SceneBuilder builder);
  static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode);
  static AsyncOperation UnloadSceneAsync(std::string_view name);
  /// The loaded scene of that name, or null.
  static Scene* GetSceneByName(std::string_view name);
  static Scene& GetActiveScene();
  static void SetActiveScene(Scene& scene);
  /// Loaded scenes in load order, the boot scene first.
  static std::vector<Scene*> LoadedScenes();

  /// The first component of type T on an active object, scenes in load order, depth first.
  template <class T>
  static T* FindFirst();
  /// The first active object of that name, searched the same way.
  static GameObject* FindActiveObject(std::string_view name);
  /// Visits the active objects of the loaded scenes in load order, depth first, parents before
  /// children; `visit` returns false to stop. Allocates nothing (the UI walks it every frame).
  static bool VisitActive(bool (*visit)(GameObject&, void*), void* context);
};

}  // namespace engine

#include "engine/core/GameObject.h"

template <class T>
T* engine::SceneManager::FindFirst() {
  T* found = nullptr;
  VisitActive(
      [](GameObject& g, void* ctx) {
        T*& f = *static_cast<T**>(ctx);
        f = g.GetComponent<T>();
        return f == nullptr;
      },
      &found);
  return found;
}
