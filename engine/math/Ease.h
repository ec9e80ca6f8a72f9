// Easing functions: map the fraction u in [0, 1] of a duration to a progress value.
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutElastic };

/// Progress for fraction `u` (0..1) of a tween of `duration` seconds. Elastic ease-out
/// uses amplitude 1.70158 and period 0.3 * duration, which is why it needs the duration.
float Evaluate(Ease ease, float u, float duration);

}  // namespace engine
