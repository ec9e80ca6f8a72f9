// ScrollRect: a scroll view; dragging moves its content inside the viewport, clamped to the
// content's edges, a flick glides on and slows down, and the mouse wheel moves it in steps.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Geometry.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ScrollRect : public Component, public IPointerHandler {
 public:
  /// The moving rectangle, usually a child of the viewport.
  Ref<RectTransform> content;
  /// The visible window; unset: this object's own rectangle.
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;
  /// A released drag keeps its speed and slows down.
  bool inertia = true;
  /// The fraction of the speed left after one second of gliding.
  float decelerationRate = 0.135f;
  /// Viewport units one wheel step moves the content.
  float scrollSensitivity = 50;
  /// Fired with NormalizedPosition() whenever the content moves.
  UiEvent<Vec2> onValueChanged;

  /// Each axis 0..1: x 0 shows the content's left edge, 1 its right edge; y 0 shows the bottom,
  /// 1 the top. A content no longer than the viewport reads x 0, y 1 (it sits at its start).
  Vec2 NormalizedPosition() const;
  /// Moves the content there (values clamped to 0..1) on the scrolling axes.
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);
  float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);

  /// Viewport units per second of the glide.
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;
  bool WantsScroll() const override { return true; }
  /// Up a page for a wheel turned away from the user; stops a glide; clamped to the edges.
  void OnScroll(const PointerEventData& data) override;
  void OnFrame() override;
  void OnDeactivated() override;

 private:
  RectTransform* View() const;
  /// The content's bounding box and the viewport's rectangle, both in the viewport's space.
  bool GetBounds(Rect& contentRect, Rect& viewRect) const;
  /// Where the content's lower-left corner may go on one axis, given where it is asked to go.
  float ClampMin(int axis, float wanted, const Rect& c, const Rect& v) const;
  /// Moves the content by a delta in viewport units.
  void MoveContent(Vec2 delta);
  /// Moves the content's lower-left corner to `min` on the scrolling axes, within the bounds.
  void PlaceContent(Vec2 min, bool clamp);
  Vec2 ScreenToView(Vec2 screenPoint) const;

  bool dragging_ = false;
  int dragPointer_ = 0;
  Vec2 dragStartPointer_;
  Vec2 dragStartContent_;
  Vec2 velocity_;
  Vec2 previousContent_;
  bool hasPrevious_ = false;
};

}  // namespace engine
