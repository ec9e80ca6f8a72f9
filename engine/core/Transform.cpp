#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Engine.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  OnLocalChanged();
  MarkDirty();
}

void Transform::SetLocalRotation(Quat r) {
  localRotation_ = r;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::MarkDirty() {
  dirty_ = true;
  inverseDirty_ = true;
  ++version_;
  ListMove();
  for (Transform* c : children_) c->MarkDirty();
}

void MoveWatch::Take(std::vector<Transform*>& out) {
  out.clear();
  out.swap(moved_);  // both keep their room: a steady step allocates nothing
  for (Transform* t : out) t->listed_ = false;
}

void MoveWatch::List(Transform& t) {
  if (t.listed_) return;
  t.listed_ = true;
  moved_.push_back(&t);
}

Transform::~Transform() {
  if (listed_) std::erase(watch_->moved_, this);
}

void Transform::Watch(MoveWatch& watch) {
  if (watch_ && watch_ != &watch)
    throw std::logic_error("'" + Name() + "' is watched by another watch already.");
  watch_ = &watch;
  ++watchers_;
}

void Transform::Unwatch(MoveWatch& watch) {
  if (watch_ != &watch || watchers_ == 0) return;
  if (--watchers_ > 0) return;
  if (listed_) std::erase(watch.moved_, this);
  listed_ = false;
  watch_ = nullptr;
}

namespace {
// +0 exactly: a -0 would carry its sign into the products that the fast paths below skip.
bool IsPlusZero(float v) { return v == 0 && !std::signbit(v); }

bool IsIdentityPlacement(Vec3 p, Quat r, Vec3 s) {
  return IsPlusZero(p.x) && IsPlusZero(p.y) && IsPlusZero(p.z) && IsPlusZero(r.x) && IsPlusZero(r.y) &&
         IsPlusZero(r.z) && r.w == 1 && s.x == 1 && s.y == 1 && s.z == 1;
}
}  // namespace

void Transform::UpdateWorld() const {
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  world_ = parent_ ? parent_->LocalToWorld() * local : local;
  identity_ =
      IsIdentityPlacement(localPosition_, localRotation_, localScale_) && (!parent_ || parent_->identity_);
  dirty_ = false;
}

const Mat4& Transform::WorldToLocal() const {
  if (inverseDirty_) {
    worldToLocal_ = LocalToWorld().Inverse();
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

Vec3 Transform::Position() const {
  if (!parent_) return localPosition_;
  // Under an identity parent (a pooled ball, every step) the matrix product would give the local
  // position back; adding +0 gives its exact bits (a -0 comes out +0, as from the product).
  if (parent_->IsIdentity())
    return {localPosition_.x + 0.0f, localPosition_.y + 0.0f, localPosition_.z + 0.0f};
  const Mat4& m = LocalToWorld();
  return {m.m[12], m.m[13], m.m[14]};
}

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? parent_->WorldToLocal().MultiplyPoint(world) : world);
}

Quat Transform::Rotation() const {
  // Under an exact identity parent a rotation is kept as a root keeps its own: as it was given.
  // The product with the identity, and the renormalisation on the way in, would only round it
  // (physics hands every ball's back each step, unit to within Bullet's own rounding).
  if (!parent_ || parent_->IsIdentity()) return localRotation_;
  return parent_->Rotation() * localRotation_;
}

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ && !parent_->IsIdentity() ? (parent_->Rotation().Inverse() * world).Normalized()
                                                     : world);
}

void Transform::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  // The same local values as SetPosition followed by SetRotation, with one walk of the subtree.
  if (parent_ && parent_->IsIdentity()) {
    // The inverse of an exact identity gives a non-zero coordinate back unchanged (a zero may
    // change its sign, which Position above does not show); the rotation is kept as given.
    localPosition_ = worldPosition;
    localRotation_ = worldRotation;
  } else if (parent_) {
    localPosition_ = parent_->WorldToLocal().MultiplyPoint(worldPosition);
    localRotation_ = (parent_->Rotation().Inverse() * worldRotation).Normalized();
  } else {
    localPosition_ = worldPosition;
    localRotation_ = worldRotation;
  }
  OnLocalChanged();
  MarkDirty();
}

Vec3 Transform::LossyScale() const {
  return parent_ ? Vec3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) {
    throw std::logic_error("Cannot parent '" + Name() + "' under its own descendant.");
  }
  Vec3 pos = Position();
  Quat rot = Rotation();
  Vec3 scale = LossyScale();

  GameObject& g = GetGameObject();
  Engine& engine = Engine::Current();
  if (parent_) {
    std::erase(parent_->children_, this);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    engine.SetRoot(g, parent->GetGameObject().GetScene(), false);
  } else {
    engine.SetRoot(g, g.GetScene(), true);
  }

  if (worldPositionStays) {
    if (parent) {
      localPosition_ = parent->WorldToLocal().MultiplyPoint(pos);
      localRotation_ = (parent->Rotation().Inverse() * rot).Normalized();
      Vec3 ps = parent->LossyScale();
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      localScale_ = {div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)};
    } else {
      localPosition_ = pos;
      localRotation_ = rot;
      localScale_ = scale;
    }
  }
  OnLocalChanged();
  MarkDirty();
  engine.ActivationChanged(g);
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->Name() == name) return c;
  return nullptr;
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = parent_; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace engine
