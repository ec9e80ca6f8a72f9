// Slider: a value between a minimum and a maximum, shown by a fill image; a pointer sets it by
// pressing or dragging along the slider, left to right.
#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Slider : public Selectable {
 public:
  /// Its fillAmount follows NormalizedValue().
  Ref<Image> fillImage;
  /// Rounds the value to whole numbers.
  bool wholeNumbers = false;
  /// Fired with the new value when it changes through SetValue or a pointer.
  UiEvent<float> onValueChanged;

  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  /// Always within [MinValue, MaxValue].
  float Value() const { return value_; }
  /// 0..1 between the minimum and the maximum (0 when they are equal).
  float NormalizedValue() const;

  /// The value is clamped again into the new range.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float t);

  void OnPointerDown(const PointerEventData& data) override;
  bool WantsDrag() const override { return true; }
  void OnDrag(const PointerEventData& data) override;
  void OnStart() override;

 private:
  void Set(float value, bool notify);
  void UpdateFill();
  void SetFromPointer(Vec2 screenPoint);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
};

}  // namespace engine
