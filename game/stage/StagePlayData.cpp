#include "game/stage/StagePlayData.h"

#include <algorithm>
#include <stdexcept>

namespace {
// The launch interval: MAX_INTERVAL seconds with empty goals, shrinking with the goals' weighted
// fill S (each counted goal's fill times FILL_WEIGHT) by FILL_SLOPE / n seconds per unit of S,
// so that full goals leave 1 - FILL_SLOPE * FILL_WEIGHT = 0.04 s; never below MIN_INTERVAL.
constexpr float MAX_INTERVAL = 1.0f;
constexpr float FILL_WEIGHT = 0.32f;
constexpr float FILL_SLOPE = 3.0f;
constexpr float MIN_INTERVAL = 0.01f;
}  // namespace

const Master::MasterStage& StagePlayData::Record() const {
  if (!masterStage) throw std::logic_error("Failed to read the stage play data: no stage record is set.");
  return *masterStage;
}

bool StagePlayData::CanLaunch() const {
  int total = Record().totalBall;
  if (total < 0) return true;
  return launchBallNum.Value() < total;
}

bool StagePlayData::IsClear() const {
  const Master::MasterStage& m = Record();
  return redProgress.Value() >= m.red && greenProgress.Value() >= m.green && blueProgress.Value() >= m.blue;
}

float StagePlayData::GetInterval() const {
  const Master::MasterStage& m = Record();
  // Only goals with a target of at least 1 count. With red >= 1 this is the plain rule
  // (red always counts); a red target below 1 would otherwise divide by it.
  int n = (m.red >= 1 ? 1 : 0) + (m.green >= 1 ? 1 : 0) + (m.blue >= 1 ? 1 : 0);
  if (n == 0) return MAX_INTERVAL;
  auto fill = [](int count, int target) {
    return target >= 1 ? std::min(static_cast<float>(count) / static_cast<float>(target), 1.0f) : 0.0f;
  };
  float fr = fill(redProgress.Value(), m.red);
  float fg = fill(greenProgress.Value(), m.green);
  float fb = fill(blueProgress.Value(), m.blue);
  // 32-bit floats, red and green terms first: the results must match to the last bit.
  float s = FILL_WEIGHT * fr + FILL_WEIGHT * fg;
  s = s + FILL_WEIGHT * fb;
  float v = (-FILL_SLOPE / static_cast<float>(n)) * s + MAX_INTERVAL;
  return std::max(v, MIN_INTERVAL);
}

void StagePlayData::AddRed() { redProgress.SetValue(redProgress.Value() + 1); }
void StagePlayData::AddGreen() { greenProgress.SetValue(greenProgress.Value() + 1); }
void StagePlayData::AddBlue() { blueProgress.SetValue(blueProgress.Value() + 1); }

void StagePlayData::Reset() {
  launchBallNum.SetValue(0);
  redProgress.SetValue(0);
  greenProgress.SetValue(0);
  blueProgress.SetValue(0);
  decided.reset();
}

void StagePlayData::Dispose() {
  redProgress.Dispose();
  greenProgress.Dispose();
  blueProgress.Dispose();
}
