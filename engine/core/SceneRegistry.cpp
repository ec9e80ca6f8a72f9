/*
 * Keeps the scenes in load order as their owner, beside a name-to-builder map and a queue of
 * requested loads and unloads. Queueing changes no scene: requests wait until TakeOperations hands
 * over the batch. The active pointer doesn't own its scene, so Remove clears it; call
 * ActivateOtherThan first when another scene should take over.
 */
#include "engine/core/SceneRegistry.h"

#include <algorithm>

namespace engine {

void SceneRegistry::Register(std::string name, SceneBuilder builder) {
  // Registering a name again replaces its earlier builder.
  builders_[std::move(name)] = std::move(builder);
}

const SceneBuilder* SceneRegistry::Builder(std::string_view name) const {
  auto it = builders_.find(name);
  return it == builders_.end() ? nullptr : &it->second;
}

AsyncOperation SceneRegistry::QueueLoad(std::string_view name, LoadSceneMode mode) {
  AsyncOperation done;
  // The name is copied because the request outlives the caller's view.
  operations_.push_back({true, std::string(name), mode, done});
  return done;
}

AsyncOperation SceneRegistry::QueueUnload(std::string_view name) {
  AsyncOperation done;
  operations_.push_back({false, std::string(name), LoadSceneMode::Additive, done});
  return done;
}

void SceneRegistry::TakeOperations(std::vector<Operation>& out) {
  out.clear();
  // Swapping also hands `out`'s old capacity to the queue for reuse.
  out.swap(operations_);
}

Scene& SceneRegistry::Add(std::string name, bool boot) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->boot_ = boot;
  Scene& scene = *s;
  scenes_.push_back(std::move(s));
  // A boot scene takes over even when another is active.
  if (boot || !active_) active_ = &scene;
  return scene;
}

void SceneRegistry::Remove(Scene& scene) {
  if (active_ == &scene) active_ = nullptr;
  std::erase_if(scenes_, [&](const std::unique_ptr<Scene>& s) { return s.get() == &scene; });
}

void SceneRegistry::ActivateOtherThan(const Scene& leaving) {
  if (active_ != &leaving) return;
  active_ = nullptr;
  for (auto& s : scenes_)
    if (s.get() != &leaving) {
      // The earliest loaded survivor wins; with none, active stays null.
      active_ = s.get();
      break;
    }
}

Scene& SceneRegistry::SceneForNewRoot() {
  if (building_) return *building_;
  if (active_) return *active_;
  // Objects made before any scene (tests) live in an implicit boot scene.
  Scene& boot = Add("Boot", true);
  boot.loaded_ = true;
  return boot;
}

Scene* SceneRegistry::Find(std::string_view name) const {
  for (auto& s : scenes_)
    if (s->name_ == name) return s.get();
  return nullptr;
}

Scene* SceneRegistry::FindUnloadable(std::string_view name) const {
  Scene* target = nullptr;
  for (auto& s : scenes_)
    if (s->name_ == name && !s->boot_) target = s.get();
  // No early exit above, so among duplicates the latest loaded wins.
  return target;
}

}  // namespace engine
