// GameObject: a named node with an active flag, a layer, a transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Scene;
class Transform;

class GameObject final : public Object {
 public:
  /// A new root object in the scene being built, else the active scene. `TTransform` is
  /// Transform or a subclass (RectTransform for UI objects).
  template <class TTransform = Transform>
  static GameObject& Create(std::string name, Transform* parent = nullptr);

  ~GameObject() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  void SetActive(bool active);
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }

  int Layer() const { return layer_; }
  /// A change lists the transform with its watch (physics moves the body to the new layer).
  void SetLayer(int layer);

  Transform& GetTransform() const { return *transform_; }
  Scene* GetScene() const { return scene_; }
  /// True from Destroy() until the object is gone at the end of the frame.
  bool IsDestroying() const { return destroying_; }

  /// Adds a component; its OnCreated runs now if the object is active (after the template or
  /// scene being built is complete, when inside one), else at first activation.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  /// Depth first, parent before children; inactive objects skipped unless asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// The object of the parent transform, or null for a root.
  GameObject* ParentObject() const;

  /// Visits this object and its descendants depth first; `visit` returns false to stop.
  /// Returns false when stopped.
  bool VisitSubtree(bool includeInactive, bool (*visit)(GameObject&, void*), void* context) const;

 private:
  friend class Engine;
  friend class Transform;
  friend class Scene;
  friend void Destroy(GameObject* object);

  GameObject() = default;
  static GameObject& CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                         Transform* parent);
  Component& Attach(std::unique_ptr<Component> component);
  void RefreshActive();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  int layer_ = 0;
  Transform* transform_ = nullptr;
  Scene* scene_ = nullptr;
  std::size_t engineIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Destroys the object and its children at the end of the frame.
void Destroy(GameObject* object);
inline void Destroy(GameObject& object) { Destroy(&object); }

template <class TTransform>
GameObject& GameObject::Create(std::string name, Transform* parent) {
  static_assert(std::is_base_of_v<Transform, TTransform>);
  return CreateWithTransform(std::move(name), std::make_unique<TTransform>(), parent);
}

// Inline: physics and the balls reach their transform every step.
inline Transform& Component::GetTransform() const { return *transform_; }
inline const std::string& Component::Name() const { return gameObject_->Name(); }

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto c = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *c;
  Attach(std::move(c));
  return ref;
}

/// `c` as a T (a component class), or null.
template <class T, class C>
T* ComponentCast(C* c) {
  // A final class has no subclasses: one type comparison answers what dynamic_cast finds by
  // walking the class tree (the UI asks every frame, for every component above each widget).
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitSubtree(
      includeInactive,
      [](GameObject& g, void* ctx) {
        T*& f = *static_cast<T**>(ctx);
        f = g.GetComponent<T>();
        return f == nullptr;
      },
      &found);
  return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  VisitSubtree(
      includeInactive,
      [](GameObject& g, void* ctx) {
        g.GetComponents<T>(*static_cast<std::vector<T*>*>(ctx));
        return true;
      },
      &out);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* g = this; g; g = g->ParentObject())
    if (T* c = g->GetComponent<T>()) return c;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace engine

#include "engine/core/Transform.h"
