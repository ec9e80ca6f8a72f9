// CanvasScaler: scales a canvas so a layout made for a reference resolution fits the screen.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

class CanvasScaler : public Component {
 public:
  Vec2 referenceResolution{1080, 1920};
  /// 0 matches the width, 1 the height, between blends them (logarithmically).
  float matchWidthOrHeight = 0.5f;

  /// Canvas units to screen pixels for a screen of the given size.
  float ScaleFactor(float screenWidth, float screenHeight) const;
};

}  // namespace engine
