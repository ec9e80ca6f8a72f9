// RectTransform: a transform with a rectangle laid out against its parent's rectangle.
#pragma once

#include "engine/core/Transform.h"
#include "engine/math/Geometry.h"
#include "engine/math/Vec.h"

namespace engine {

class RectTransform : public Transform {
 public:
  /// Anchors are fractions (0..1) of the parent rectangle; the pivot a fraction of this one.
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 pivot);

  /// Offset of the pivot from the anchors' reference point, in canvas units.
  Vec2 AnchoredPosition() const { return anchored_; }
  void SetAnchoredPosition(Vec2 p);
  /// Size beyond the anchored span (the size itself when the anchors meet).
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 s);
  /// Width and height in canvas units.
  Vec2 Size() const;
  /// The rectangle in local space (its pivot at the origin).
  Rect LocalRect() const;

  /// Places the rect: stretch to fill the parent (anchors 0..1, no size delta).
  void Stretch();
  /// Re-applies the anchored position after the parent's rectangle changed.
  void RefreshLayout();

  /// Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec3 out[4]) const;

 protected:
  void OnLocalChanged() override;

 private:
  Vec2 AnchorReference() const;
  Rect ParentRect() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchored_{};
  Vec2 sizeDelta_{100, 100};
  bool applying_ = false;
};

}  // namespace engine
