/*
 * Passes changes to a game object on to the code that must react to them. Creation, attaching,
 * activation and destruction go through Engine::Current(), while a layer change is listed by the
 * transform. SetLayer, SetActive and Destroy return early when nothing would change, and Destroy
 * only queues the object for the engine.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
  if (layer == layer_) return;
  layer_ = layer;
  transform_->ListMove();
}

GameObject& GameObject::CreateWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
  return Engine::Current().NewObject(std::move(name), std::move(transform), parent);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Both links are set before the engine sees the component, so its creation hook can already use
  // them.
  c.gameObject_ = this;
  c.transform_ = transform_;
  components_.push_back(std::move(component));
  Engine& engine = Engine::Current();
  engine.RegisterComponent(c);
  if (activeInHierarchy_) engine.CreatedHook(c);
  return c;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Engine::Current().ActivationChanged(*this);
}

GameObject* GameObject::ParentObject() const {
  Transform* p = transform_->Parent();
  return p ? &p->GetGameObject() : nullptr;
}

bool GameObject::VisitSubtree(bool includeInactive, bool (*visit)(GameObject&, void*), void* context) const {
  // True means carry on: an inactive object drops its whole subtree, but its siblings are still
  // visited.
  if (!includeInactive && !activeInHierarchy_) return true;
  if (!visit(const_cast<GameObject&>(*this), context)) return false;
  for (Transform* child : transform_->Children())
    if (!child->GetGameObject().VisitSubtree(includeInactive, visit, context)) return false;
  return true;
}

void Destroy(GameObject* object) {
  if (!object || object->destroying_) return;
  // Set as the object is queued, so a second call cannot queue it twice.
  object->destroying_ = true;
  Engine::Current().pendingDestroy_.push_back(object);
}

}  // namespace engine
