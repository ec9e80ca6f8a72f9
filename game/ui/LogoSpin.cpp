#include "game/ui/LogoSpin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void LogoSpin::OnStart() { startRotation_ = GetTransform().LocalRotation(); }

void LogoSpin::OnFrame() {
  // Kept as an angle rather than multiplied into the rotation each frame: no rounding builds up.
  angle_ = std::fmod(angle_ + degreesPerSecond * engine::Time::UnscaledDeltaTime(), 360.0f);
  if (angle_ < 0) angle_ += 360.0f;
  GetTransform().SetLocalRotation(startRotation_ * engine::Quat::AngleAxis(angle_, engine::Vec3::Up()));
}
