/*
 * Scrolls a content rectangle by reducing each input to a wanted lower-left corner in the
 * viewport's space. GetBounds measures both rectangles there, ClampMin limits the corner on each
 * axis, and MoveContent turns the shift into a new anchored position and reports it. During a drag
 * OnFrame derives velocity_ from the corner it stored a frame earlier; after the release it spends
 * that speed as a glide.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {
float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }
}  // namespace

// Null when no viewport resolves and this object's own transform is not a RectTransform; callers
// check for it.
RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.Get()) return v;
  return dynamic_cast<RectTransform*>(&GetTransform());
}

Vec2 ScrollRect::ScreenToView(Vec2 p) const {
  RectTransform* view = View();
  if (!view) return p;
  Vec3 local = view->LocalToWorld().Inverse().MultiplyPoint({p.x, p.y, 0});
  return {local.x, local.y};
}

// Boxes the four transformed corners, so rotated or scaled content is measured by its extent along
// the viewport's axes. On false, both outputs are left untouched.
bool ScrollRect::GetBounds(Rect& c, Rect& v) const {
  RectTransform* view = View();
  RectTransform* cont = content.Get();
  if (!view || !cont) return false;
  v = view->LocalRect();
  Vec3 corners[4];
  cont->GetWorldCorners(corners);
  Mat4 toView = view->LocalToWorld().Inverse();
  Vec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
  for (const Vec3& w : corners) {
    Vec3 p = toView.MultiplyPoint(w);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  c = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  return true;
}

// With a viewport from -50 to 50 and content 300 long, the corner may lie between -50 + 100 - 300
// = -250 (far edges meet) and -50 (near edges meet).
float ScrollRect::ClampMin(int axis, float wanted, const Rect& c, const Rect& v) const {
  float cs = Size(c, axis), vs = Size(v, axis), vmin = Min(v, axis);
  // The early return also keeps the clamp below valid, since its lower limit would exceed the
  // upper one for shorter content.
  if (cs <= vs) return axis == 0 ? vmin : vmin + vs - cs;  // short content sits at its start
  return std::clamp(wanted, vmin + vs - cs, vmin);
}

Vec2 ScrollRect::NormalizedPosition() const {
  Rect c, v;
  if (!GetBounds(c, v)) return {0, 1};
  Vec2 n{0, 1};
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = Size(c, axis) - Size(v, axis);
    // With a viewport from -50 to 50 and content 300 long starting at -150, 200 units are hidden
    // and the result is 100 / 200 = 0.5.
    if (hidden > 0) Axis(n, axis) = std::clamp((Min(v, axis) - Min(c, axis)) / hidden, 0.0f, 1.0f);
  }
  return n;
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
  Rect c, v;
  if (!GetBounds(c, v)) return;
  Vec2 min{c.x, c.y};
  for (int axis = 0; axis < 2; ++axis) {
    float hidden = std::max(0.0f, Size(c, axis) - Size(v, axis));
    Axis(min, axis) = Min(v, axis) - std::clamp(Axis(n, axis), 0.0f, 1.0f) * hidden;
  }
  PlaceContent(min, true);
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
  SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
  SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::PlaceContent(Vec2 min, bool clamp) {
  Rect c, v;
  if (!GetBounds(c, v)) return;
  Vec2 delta{};
  const bool scrolls[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!scrolls[axis]) continue;
    float target = clamp ? ClampMin(axis, Axis(min, axis), c, v) : Axis(min, axis);
    Axis(delta, axis) = target - Min(c, axis);
  }
  MoveContent(delta);
}

void ScrollRect::MoveContent(Vec2 d) {
  RectTransform* cont = content.Get();
  RectTransform* view = View();
  // A zero shift stops here, so content at rest does not fire the event each frame.
  if (!cont || !view || (d.x == 0 && d.y == 0)) return;
  // Viewport units to the content parent's units (they differ when scales or rotations differ).
  Vec3 world = view->LocalToWorld().MultiplyVector({d.x, d.y, 0});
  // Without a parent, world space is the space the content is placed in.
  Vec3 local = cont->Parent() ? cont->Parent()->LocalToWorld().Inverse().MultiplyVector(world) : world;
  Vec2 a = cont->AnchoredPosition();
  cont->SetAnchoredPosition({a.x + local.x, a.y + local.y});
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnPointerDown(const PointerEventData&) { StopMovement(); }

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
  Rect c, v;
  if (!GetBounds(c, v)) return;
  dragging_ = true;
  dragPointer_ = data.pointerId;
  // Taken from the press position, so movement made before the drag began counts too.
  dragStartPointer_ = ScreenToView(data.pressPosition);
  dragStartContent_ = {c.x, c.y};
  velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEventData& data) {
  if (!dragging_ || data.pointerId != dragPointer_) return;
  // Measured from the start of the drag, not the last event: a pointer that went 30 units past an
  // edge must come back 30 before the content follows.
  Vec2 moved = ScreenToView(data.position) - dragStartPointer_;
  PlaceContent(dragStartContent_ + moved, true);
}

void ScrollRect::OnEndDrag(const PointerEventData& data) {
  // velocity_ is kept, for OnFrame to glide with.
  if (data.pointerId == dragPointer_) dragging_ = false;
}

void ScrollRect::OnScroll(const PointerEventData& data) {
  Rect c, v;
  if (dragging_ || !GetBounds(c, v)) return;  // the finger holds the content
  StopMovement();
  // Showing more of the top (or the right) moves the content down (or left).
  Vec2 min = Vec2{c.x, c.y} - data.scrollDelta * scrollSensitivity;
  PlaceContent(min, true);
}

void ScrollRect::OnDeactivated() {
  dragging_ = false;
  hasPrevious_ = false;
  StopMovement();
}

void ScrollRect::OnFrame() {
  Rect c, v;
  if (!GetBounds(c, v)) return;
  const float dt = Time::UnscaledDeltaTime();
  Vec2 now{c.x, c.y};
  if (dragging_) {
    // The glide speed is a smoothed measure of how fast the drag moved the content.
    if (inertia && hasPrevious_ && dt > 0) {
      Vec2 measured = (now - previousContent_) / dt;
      // A frame of 0.02 s takes over a fifth of the difference; the cap stops frames longer than
      // 0.1 s from overshooting the measured speed.
      float k = std::min(1.0f, dt * 10);
      velocity_ = velocity_ + (measured - velocity_) * k;
    }
  } else {
    const bool scrolls[2] = {horizontal, vertical};
    Vec2 target = now;
    for (int axis = 0; axis < 2; ++axis) {
      float& vel = Axis(velocity_, axis);
      if (!scrolls[axis] || !inertia) vel = 0;
      float wanted = Axis(now, axis) + vel * dt;
      float placed = scrolls[axis] ? ClampMin(axis, wanted, c, v) : wanted;
      if (placed != wanted) vel = 0;  // stopped by an edge
      Axis(target, axis) = placed;
      // Raising the rate to dt makes the slowdown independent of frame length: two steps of 0.5 s
      // multiply to the same factor as one of 1 s.
      vel *= std::pow(decelerationRate, dt);
      // Decay alone would only creep towards zero.
      if (std::fabs(vel) < 1) vel = 0;
    }
    // Also brings a content back inside after it changed size.
    PlaceContent(target, false);
    // Measured again after the move, so the next frame compares against where the content really
    // ended up.
    if (GetBounds(c, v)) now = {c.x, c.y};
  }
  previousContent_ = now;
  hasPrevious_ = true;
}

}  // namespace engine
