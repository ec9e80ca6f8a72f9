/*
 * Maps elapsed fraction to progress, pinning u <= 0 to 0 and u >= 1 to 1 so that every curve
 * starts and ends exactly.
 */
#include "engine/math/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

float Evaluate(Ease ease, float u, float duration) {
  if (u <= 0) return 0;
  if (u >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return u;
    case Ease::InQuad:
      return u * u;
    case Ease::OutQuad:
      return -u * (u - 2);
    case Ease::InOutQuad: {
      float t = u * 2;
      if (t < 1) return 0.5f * t * t;
      t -= 1;
      return -0.5f * (t * (t - 2) - 1);
    }
    case Ease::OutElastic: {
      constexpr float twoPi = 2 * std::numbers::pi_v<float>;
      const float d = duration > 0 ? duration : 1.0f;
      const float a = 1.70158f;
      const float p = 0.3f * d;
      // Phase shift that makes the curve start at 0: at u = 0 the sine is -1/a, giving a * (-1/a)
      // + 1 = 0.
      const float s = p / twoPi * std::asin(1.0f / a);
      return a * std::pow(2.0f, -10.0f * u) * std::sin((u * d - s) * twoPi / p) + 1.0f;
    }
  }
  return u;
}

}  // namespace engine
