/*
 * Keeps a value inside a range and mirrors it in a fill image. The setters and pointer input all
 * go through Set, which clamps, rounds, refreshes the fill and then notifies if the value changed.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::NormalizedValue() const {
  return maxValue_ == minValue_ ? 0.0f : (value_ - minValue_) / (maxValue_ - minValue_);
}

void Slider::SetMinValue(float min) {
  minValue_ = min;
  Set(value_, true);
}

void Slider::SetMaxValue(float max) {
  maxValue_ = max;
  Set(value_, true);
}

void Slider::SetValue(float value) { Set(value, true); }

void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetNormalizedValue(float t) { Set(minValue_ + (maxValue_ - minValue_) * t, true); }

void Slider::Set(float value, bool notify) {
  // A reversed range (max below min) clamps the way it reads: between the two.
  float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  float v = std::clamp(value, lo, hi);
  // Rounding can leave the range, hence the second clamp: with a maximum of 2.5, 2.5 rounds to 3
  // and comes back to 2.5.
  if (wholeNumbers) v = std::clamp(std::round(v), lo, hi);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, since a new minimum or maximum moves the fill too.
  UpdateFill();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateFill() {
  if (Image* fill = fillImage.Get()) fill->SetFillAmount(NormalizedValue());
}

void Slider::OnStart() { UpdateFill(); }

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  SetFromPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data.position); }

void Slider::SetFromPointer(Vec2 p) {
  auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
  if (!rt || !IsInteractable()) return;
  Rect r = rt->LocalRect();
  if (r.width <= 0) return;
  Vec3 local = rt->LocalToWorld().Inverse().MultiplyPoint({p.x, p.y, 0});
  // On a rectangle starting at -100 and 200 wide, a local x of 50 gives 150 / 200 = 0.75.
  SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.0f, 1.0f));
}

}  // namespace engine
