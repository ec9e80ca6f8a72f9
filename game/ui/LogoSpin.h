// LogoSpin: turns its object steadily about its vertical axis (the fade cover's logo).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Quat.h"

class LogoSpin : public engine::Component {
 public:
  /// Degrees per second about the local vertical axis, on unscaled time: the cover turns
  /// even while the game's time scale is 0.
  float degreesPerSecond = 360;

  /// Takes the rotation it has now as the start of the turn.
  void OnStart() override;
  void OnFrame() override;

 private:
  engine::Quat startRotation_;
  float angle_ = 0;  ///< degrees turned so far, kept in [0, 360)
};
