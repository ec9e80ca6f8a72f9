/*
 * Blends the width and height ratios on a logarithmic scale.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFactor(float screenWidth, float screenHeight) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  float w = std::log2(screenWidth / referenceResolution.x);
  float h = std::log2(screenHeight / referenceResolution.y);
  // Ratios of 2 and 0.5 have logarithms 1 and -1; a match of 0.5 blends them to 0, a factor of 1.
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

}  // namespace engine
