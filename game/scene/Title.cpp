#include "game/scene/Title.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/stage/BallManager.h"

namespace {
/// The demo stream's rhythm: 41 balls a cycle, each wait 1/40 s shorter than the last.
constexpr int CYCLE = 41;
constexpr float STEPS = 40.0f;
constexpr float MAX_SHORTENING = 0.98f;
constexpr int TITLE_FRAME_RATE = 30;
}  // namespace

void Title::OnCreated() { engine::Time::SetTargetFrameRate(TITLE_FRAME_RATE); }

float Title::IntervalAfter(int k) {
  return 1.0f - std::min(static_cast<float>(k % CYCLE) / STEPS, MAX_SHORTENING);
}

void Title::OnFrame() {
  if (time > generateInterval) {
    BallManager::Instance()->Generate(generatePosition, static_cast<ColorType>(colorIdx % 3));
    colorIdx += 1;
    generateInterval = IntervalAfter(colorIdx);
    time = 0;
  }
  time += engine::Time::DeltaTime();
}
