// BarProgress: a slider with a "current/max" caption, available to views.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Slider.h"
#include "game/ui/UIText.h"

class BarProgress : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;  ///< set in the template
  engine::Ref<UIText> value;           ///< set in the template

  /// The slider runs from 0 to `max` and starts at 0.
  void Init(int max);
  /// Moves the slider to `v` and shows "v/max".
  void SetValue(int v);

  int Max() const { return max; }

 private:
  int max = 0;
};
