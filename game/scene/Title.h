// Title: the demo ball spawner of the title environment: a stream of balls in the three colours,
// ever faster, then slow again.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

class Title : public engine::Component {
 public:
  /// Where each demo ball is released (world units); set in the scene content.
  engine::Vec3 generatePosition{};
  /// Seconds that must be exceeded before the next ball; its first value is set in the content.
  float generateInterval = 1;

  /// Seconds since the last ball.
  float Time() const { return time; }
  /// Balls released so far; also picks the next colour.
  int ColorIdx() const { return colorIdx; }

  /// The title runs at the game's frame rate.
  void OnCreated() override;
  /// The release step.
  void OnFrame() override;

  /// The wait after the k-th ball: 1 - min((k mod 41) / 40, 0.98) seconds.
  static float IntervalAfter(int k);

 private:
  float time = 0;
  int colorIdx = 0;
};
