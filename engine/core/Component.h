// Component: a piece of behaviour on one game object, with optional engine hooks.
#pragma once

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace engine {

class GameObject;
class Transform;
struct Collision;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& GetGameObject() const { return *gameObject_; }
  Transform& GetTransform() const;
  const std::string& Name() const;

  /// A disabled component gets no per-frame or step hooks; its object stays as it is.
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  /// False once OnContactBegin turned out to be the empty one: contact dispatch skips it.
  bool HasContactHook() const { return contactHook_; }

  template <class T>
  T* GetComponent() const;

  /// Runs `task` now up to its first wait; it ends when this component is destroyed or its
  /// object is deactivated.
  TaskHandle StartTask(Task task);

  // Engine hooks, all optional.
  /// When added (if the object is active; otherwise at its first activation).
  virtual void OnCreated() {}
  /// Once, before the first OnFrame.
  virtual void OnStart() {}
  /// Every frame and every fixed step. Most components have neither: the first call of one of
  /// these here tells the engine to skip it from then on, so an override never calls them.
  virtual void OnFrame() { frameHook_ = false; }
  virtual void OnFixedStep() { fixedStepHook_ = false; }
  /// When another body starts touching this object (after the physics step); skipped from the
  /// first call on, as the two above, where it is this empty one.
  virtual void OnContactBegin(const Collision&) { contactHook_ = false; }
  /// When the component becomes active and enabled, and when it stops being so.
  virtual void OnActivated() {}
  virtual void OnDeactivated() {}
  /// At the end of the frame in which the object was destroyed.
  virtual void OnDestroyed() {}

 private:
  friend class GameObject;
  friend class Engine;

  GameObject* gameObject_ = nullptr;
  // The object's transform, which never changes: kept here so that reaching it (physics and the
  // balls, for every body each step) does not first load the object.
  Transform* transform_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;          ///< last told state of "active and enabled"
  bool frameHook_ = true;      ///< false once OnFrame turned out to be the empty one above
  bool fixedStepHook_ = true;  ///< the same for OnFixedStep
  bool contactHook_ = true;    ///< the same for OnContactBegin
};

}  // namespace engine

// GameObject.h defines GetComponent's body; it includes this file first.
#include "engine/core/GameObject.h"
