/*
 * Keeps the anchored position and the base transform's local position in step. Setters change a
 * layout value and call RefreshLayout, which writes the local position and descends through child
 * rect transforms; OnLocalChanged carries a direct move the other way. Sizes are not stored: Size
 * works them out from the parent on each call.
 */
#include "engine/ui/RectTransform.h"

namespace engine {

Rect RectTransform::ParentRect() const {
  if (auto* p = dynamic_cast<RectTransform*>(Parent())) return p->LocalRect();
  // Under a plain parent or none, the size is therefore just the size delta and the anchor
  // reference is the origin.
  return {0, 0, 0, 0};
}

Vec2 RectTransform::AnchorReference() const {
  Rect pr = ParentRect();
  // Anchors 0 and 1 with a pivot of 0.5 give 0.5, the middle of the parent.
  float ax = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float ay = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec2 RectTransform::Size() const {
  Rect pr = ParentRect();
  return {pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
          pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
}

Rect RectTransform::LocalRect() const {
  Vec2 s = Size();
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  RefreshLayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  RefreshLayout();
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
  anchored_ = p;
  RefreshLayout();
}

void RectTransform::SetSizeDelta(Vec2 s) {
  sizeDelta_ = s;
  RefreshLayout();
}

void RectTransform::Stretch() {
  // Set directly so that the layout is refreshed once, not once per setter.
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  anchored_ = {0, 0};
  RefreshLayout();
}

void RectTransform::RefreshLayout() {
  Vec2 ref = AnchorReference();
  // Keeps OnLocalChanged from recomputing the anchored position out of the position just derived
  // from it.
  applying_ = true;
  SetLocalPosition({ref.x + anchored_.x, ref.y + anchored_.y, LocalPosition().z});
  applying_ = false;
  // A child's size and anchor reference depend on this rectangle, so its position must be worked
  // out again.
  for (Transform* c : Children())
    if (auto* r = dynamic_cast<RectTransform*>(c)) r->RefreshLayout();
}

void RectTransform::OnLocalChanged() {
  if (applying_) return;
  // Placed by local or world position: the anchored position follows.
  Vec2 ref = AnchorReference();
  Vec3 p = LocalPosition();
  anchored_ = {p.x - ref.x, p.y - ref.y};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  Rect r = LocalRect();
  const Mat4& m = LocalToWorld();
  out[0] = m.MultiplyPoint({r.x, r.y, 0});
  out[1] = m.MultiplyPoint({r.x, r.y + r.height, 0});
  out[2] = m.MultiplyPoint({r.x + r.width, r.y + r.height, 0});
  out[3] = m.MultiplyPoint({r.x + r.width, r.y, 0});
}

}  // namespace engine
