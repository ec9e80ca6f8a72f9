#include "app/FramePacer.h"

#include <algorithm>

namespace app {

bool FramePacer::Due(double nowMs, int targetFps) {
  const double period = 1000.0 / std::max(1, targetFps);
  constexpr double SLACK_MS = 2.0;
  if (started && nowMs < nextMs - SLACK_MS) return false;
  // From the due time, so that 90 Hz gives two frames of three; after a stall, from now.
  nextMs = !started || nowMs - nextMs > period ? nowMs + period : nextMs + period;
  started = true;
  return true;
}

}  // namespace app
