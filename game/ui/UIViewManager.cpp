/*
 * Creates views from templates, keeps them in a dictionary by name and destroys them. A new view
 * passes through InstantiateView and then Register. Removal finds the entry through the game
 * object's name, so that name has to stay the registered one.
 */
#include "game/ui/UIViewManager.h"

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

engine::Ref<engine::Transform> UIViewManager::rootUI() {
  if (_rootUI) return _rootUI;
  engine::GameObject* root = engine::SceneManager::FindActiveObject("RootUI");
  _rootUI = root ? &root->GetTransform() : nullptr;
  return _rootUI;
}

engine::GameObject* UIViewManager::InstantiateView(const std::string& viewName) {
  const std::string path = std::string(UIVIEW_TEMPLATES_PATH) + viewName;
  auto tpl = engine::Resources::Load<engine::Template>(path);
  if (!tpl) {
    engine::Log::Error("UIView prefab not found : " + viewName);
    return nullptr;
  }
  engine::GameObject& go = engine::Instantiate(*tpl);
  go.SetName(viewName);
  return &go;
}

void UIViewManager::Register(const std::string& viewName, UIView* view) {
  auto [it, added] = viewDict.emplace(viewName, view);
  if (added) return;
  // An entry whose view is gone (destroyed without RemoveView) would block its name forever;
  // a live view of another type keeps the name, and adding over it is the caller's fault.
  if (it->second)
    throw std::runtime_error("Failed to add view '" + viewName +
                             "': the name is registered with another view.");
  it->second = view;
}

void UIViewManager::RemoveView(UIView* view, bool force) {
  // A view already being destroyed is skipped, so a repeated call cannot erase a newer view
  // registered under the same name.
  if (!view || view->GetGameObject().IsDestroying()) return;
  if (!force && !view->managedFlag) return;
  viewDict.erase(view->GetGameObject().Name());
  engine::Destroy(view->GetGameObject());
}

void UIViewManager::RemoveAll() {
  // Collected first because RemoveView erases from viewDict, which would invalidate the iterator
  // of a loop still running over it.
  std::vector<UIView*> managed;
  for (auto& [name, ref] : viewDict)
    if (UIView* v = ref.Get(); v && v->managedFlag) managed.push_back(v);
  for (UIView* v : managed) RemoveView(v, false);
}

void UIViewManager::DestroyAll() { RemoveAll(); }
