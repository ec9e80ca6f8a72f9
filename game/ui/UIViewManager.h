// UIViewManager: the registry of live views, created from templates under "UI/Views/".
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "game/scene/Singleton.h"
#include "game/ui/UIView.h"

class UIViewManager : public Singleton<UIViewManager> {
 public:
  static constexpr std::string_view UIVIEW_TEMPLATES_PATH = "UI/Views/";

  /// The transform of the active object named "RootUI" (cached while it lives).
  engine::Ref<engine::Transform> rootUI();

  /// The view registered under `viewName`, creating and registering it when missing.
  template <class T>
  engine::Ref<T> AddView(const std::string& viewName, bool managedFlag);
  /// The registered view of that name if it is a T.
  template <class T>
  engine::Ref<T> GetView(const std::string& viewName) const;
  /// Unregisters and destroys one view; an unmanaged view goes only when forced.
  void RemoveView(UIView* view, bool force);
  /// Removes every managed view (the scene manager does this between scenes).
  void RemoveAll();
  void DestroyAll();

 private:
  friend class Singleton<UIViewManager>;
  UIViewManager() = default;

  template <class T>
  engine::Ref<T> LoadView(const std::string& viewName);
  engine::GameObject* InstantiateView(const std::string& viewName);
  void Register(const std::string& viewName, UIView* view);

  engine::Ref<engine::Transform> _rootUI;
  std::unordered_map<std::string, engine::Ref<UIView>> viewDict;
};

template <class T>
engine::Ref<T> UIViewManager::AddView(const std::string& viewName, bool managedFlag) {
  if (engine::Ref<T> existing = GetView<T>(viewName); existing) {
    engine::Log::Info("exist:" + viewName);
    return existing;
  }
  engine::Ref<T> view = LoadView<T>(viewName);
  if (!view) return {};
  Register(viewName, view.Get());
  view->managedFlag = managedFlag;
  return view;
}

template <class T>
engine::Ref<T> UIViewManager::GetView(const std::string& viewName) const {
  auto it = viewDict.find(viewName);
  if (it == viewDict.end()) return {};
  return dynamic_cast<T*>(it->second.Get());
}

template <class T>
engine::Ref<T> UIViewManager::LoadView(const std::string& viewName) {
  engine::GameObject* go = InstantiateView(viewName);
  if (!go) return {};
  T* view = go->GetComponent<T>();
  if (!view) {
    engine::Log::Error("UIView script not found : " + viewName);
    return {};
  }
  view->GetTransform().SetParent(&*rootUI(), true);
  return view;
}
