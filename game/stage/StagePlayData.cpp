#include "game/stage/StagePlayData.h"

#include <algorithm>
#include <stdexcept>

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
  if (n == 0) return 1.0f;
  auto fill = [](int count, int target) {
    return target >= 1 ? std::min(static_cast<float>(count) / static_cast<float>(target), 1.0f) : 0.0f;
  };
  float fr = fill(redProgress.Value(), m.red);
  float fg = fill(greenProgress.Value(), m.green);
  float fb = fill(blueProgress.Value(), m.blue);
  // 32-bit floats, red and green terms first: the results must match to the last bit.
  float s = 0.32f * fr + 0.32f * fg;
  s = s + 0.32f * fb;
  float v = (-3.0f / static_cast<float>(n)) * s + 1.0f;
  return std::max(v, 0.01f);
}

void StagePlayData::AddRed() { redProgress.SetValue(redProgress.Value() + 1); }
void StagePlayData::AddGreen() { greenProgress.SetValue(greenProgress.Value() + 1); }
void StagePlayData::AddBlue() { blueProgress.SetValue(blueProgress.Value() + 1); }

void StagePlayData::Reset() {
  launchBallNum.SetValue(0);
  redProgress.SetValue(0);
  greenProgress.SetValue(0);
  blueProgress.SetValue(0);
}

void StagePlayData::Dispose() {
  redProgress.Dispose();
  greenProgress.Dispose();
  blueProgress.Dispose();
}
