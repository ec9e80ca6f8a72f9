// Slack for comparing summed frame times with a target: float deltas added up land a hair off.
#pragma once

namespace engine {

/// Seconds by which a wait or a tween may fall short and still count as done: 3 frames of
/// 1/30 s end a 0.1 s wait.
inline constexpr double TIME_SLACK = 1e-6;
/// Seconds by which the fixed-step accumulator may fall short of a step and still take it.
inline constexpr double FIXED_STEP_SLACK = 1e-9;

}  // namespace engine
