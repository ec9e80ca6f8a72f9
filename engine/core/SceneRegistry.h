// SceneRegistry: the running engine's scene builders, loaded scenes and queued scene operations.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

/// Owned by the engine, used through SceneManager. The engine builds and destroys the scenes'
/// objects; this keeps which scenes there are, in load order, and which one is active.
class SceneRegistry {
 public:
  /// A load or unload asked for during a frame, done at the frame's scene step.
  struct Operation {
    bool load = true;
    std::string name;
    LoadSceneMode mode = LoadSceneMode::Additive;
    AsyncOperation done;
  };

  void Register(std::string name, SceneBuilder builder);
  /// The builder registered under `name`, or null.
  const SceneBuilder* Builder(std::string_view name) const;

  AsyncOperation QueueLoad(std::string_view name, LoadSceneMode mode);
  AsyncOperation QueueUnload(std::string_view name);
  /// Moves the queued operations into `out` (emptied first); those queued meanwhile wait.
  void TakeOperations(std::vector<Operation>& out);

  /// A new, empty scene at the end of the load order; the boot scene, or the first, is active.
  Scene& Add(std::string name, bool boot);
  /// Forgets an unloaded scene (its objects are gone already).
  void Remove(Scene& scene);
  /// Makes another loaded scene active when `leaving` is the active one.
  void ActivateOtherThan(const Scene& leaving);

  /// The scene a new root object joins: the one being built, else the active one; before any
  /// scene exists (tests), an implicit boot scene is made.
  Scene& SceneForNewRoot();
  /// Set while a scene's builder runs; null otherwise.
  Scene* Building() const { return building_; }
  void SetBuilding(Scene* scene) { building_ = scene; }

  /// The first loaded scene of that name, or null.
  Scene* Find(std::string_view name) const;
  /// The last loaded non-boot scene of that name, or null.
  Scene* FindUnloadable(std::string_view name) const;
  Scene* Active() const { return active_; }
  void SetActive(Scene& scene) { active_ = &scene; }
  /// Load order, the boot scene first.
  const std::vector<std::unique_ptr<Scene>>& Loaded() const { return scenes_; }

 private:
  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* building_ = nullptr;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<Operation> operations_;
};

}  // namespace engine
