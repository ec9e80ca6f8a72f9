// Transform: local and world placement, and the parent/child tree of game objects.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

class Transform;

/// The watched transforms that moved since they were last taken, each listed once. Physics
/// watches its colliders' transforms with one, so that a step visits only those code moved.
class MoveWatch {
 public:
  /// The transform being written by the watcher itself: its own moves are not listed.
  const Transform* quiet = nullptr;

  /// Hands the listed transforms to `out` (cleared first) and starts an empty list.
  void Take(std::vector<Transform*>& out);
  /// Lists `t` again, once, as if it had moved.
  void List(Transform& t);

 private:
  friend class Transform;
  std::vector<Transform*> moved_;
};

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat r);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  /// Both at once, as one change: what physics writes back to each moving body every step.
  void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);
  /// World scale, as far as a scale survives rotation (exact without skew).
  Vec3 LossyScale() const;
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  const Mat4& LocalToWorld() const {
    if (dirty_) UpdateWorld();  // inline: every step asks the pool's, for every ball, more than once
    return world_;
  }
  /// The inverse of LocalToWorld, kept until this transform or a parent moves: children placed
  /// in world space (a pool's balls, every physics step) share one inversion.
  const Mat4& WorldToLocal() const;
  /// True when the world placement is exactly the identity: this transform and every parent at
  /// the origin, unrotated and unscaled, in exact values (a pool or a manager at the root).
  bool IsIdentity() const {
    LocalToWorld();
    return identity_;
  }

  Transform* Parent() const { return parent_; }
  /// With `worldPositionStays` the world placement is kept; otherwise the local values are.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  std::size_t ChildCount() const { return children_.size(); }
  Transform* GetChild(std::size_t i) const { return children_[i]; }
  const std::vector<Transform*>& Children() const { return children_; }
  /// A direct child by object name, or null.
  Transform* Find(std::string_view name) const;
  bool IsChildOf(const Transform* other) const;

  /// Rises whenever the world placement changes (also through a parent); physics watches it.
  std::uint64_t Version() const { return version_; }
  /// Lists this transform in `watch` whenever its world placement or its object's layer
  /// changes. Counted: each Watch is undone by one Unwatch. One watch at a time.
  void Watch(MoveWatch& watch);
  void Unwatch(MoveWatch& watch);

 protected:
  /// Called after the local values change; a rect transform recomputes its layout here.
  virtual void OnLocalChanged() {}
  void MarkDirty();

 private:
  friend class GameObject;
  friend class Engine;
  friend class MoveWatch;

  void UpdateWorld() const;

  void ListMove() {
    if (watch_ && !listed_ && watch_->quiet != this) watch_->List(*this);
  }

  // What physics writes and reads for every moving body each step comes first, together.
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::uint64_t version_ = 1;
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  mutable bool identity_ = false;  ///< with world_: see IsIdentity
  std::vector<Transform*> children_;
  MoveWatch* watch_ = nullptr;
  std::uint32_t watchers_ = 0;
  bool listed_ = false;  ///< in watch_'s list
  mutable Mat4 world_;
  mutable Mat4 worldToLocal_;
};

}  // namespace engine
