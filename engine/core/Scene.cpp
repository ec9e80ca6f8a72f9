/*
 * Passes scene loads, unloads and lookups to the current engine's scene registry, and searches the
 * loaded scenes for active objects. Searches go through VisitActive, which carries the caller's
 * state as a void pointer because a plain function pointer cannot capture.
 */
#include "engine/core/Scene.h"

#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
  return Engine::Current().Scenes().QueueLoad(name, mode);
}

AsyncOperation SceneManager::UnloadSceneAsync(std::string_view name) {
  return Engine::Current().Scenes().QueueUnload(name);
}

void SceneManager::RegisterScene(std::string name, SceneBuilder builder) {
  Engine::Current().Scenes().Register(std::move(name), std::move(builder));
}

Scene* SceneManager::GetSceneByName(std::string_view name) { return Engine::Current().Scenes().Find(name); }

Scene& SceneManager::GetActiveScene() {
  Scene* active = Engine::Current().Scenes().Active();
  if (!active) throw std::logic_error("No scene is loaded.");
  return *active;
}

void SceneManager::SetActiveScene(Scene& scene) { Engine::Current().Scenes().SetActive(scene); }

std::vector<Scene*> SceneManager::LoadedScenes() {
  // A separate list of plain pointers: it does not follow later loads and keeps no scene alive.
  std::vector<Scene*> out;
  for (const auto& s : Engine::Current().Scenes().Loaded()) out.push_back(s.get());
  return out;
}

bool SceneManager::VisitActive(bool (*visit)(GameObject&, void*), void* context) {
  for (const auto& s : Engine::Current().Scenes().Loaded()) {
    const std::vector<GameObject*>& roots = s->RootObjects();
    // Goes by index and reads the size at each step, so a visit that appends a root object does
    // not break the loop as it would an iterator.
    for (std::size_t i = 0; i < roots.size(); ++i)
      if (!roots[i]->VisitSubtree(false, visit, context)) return false;
  }
  return true;
}

GameObject* SceneManager::FindActiveObject(std::string_view name) {
  struct Ctx {
    std::string_view name;
    GameObject* found = nullptr;
  } ctx{name};
  VisitActive(
      [](GameObject& g, void* c) {
        auto& x = *static_cast<Ctx*>(c);
        if (g.Name() == x.name) x.found = &g;
        // False ends the whole walk at the first match, so a later object of the same name cannot
        // replace it.
        return x.found == nullptr;
      },
      &ctx);
  return ctx.found;
}

}  // namespace engine
