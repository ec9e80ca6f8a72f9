// InitializeScene: the boot scene, the first scene the scene manager enters: starts the ad SDK,
// loads the master data, fills the ball pool, then changes to the title.
#pragma once

#include "game/scene/BaseScene.h"

class InitializeScene : public BaseScene {
 public:
  /// Balls the pool holds before the title shows.
  static constexpr int INIT_POOL_NUM = 100;
  /// Seconds of real time the boot waits for the ad SDK before it goes on without it.
  static constexpr double ADS_INIT_TIMEOUT = 5.0;
  /// Fade time of the fade-out this scene starts on its way out.
  static constexpr float EXIT_FADE_TIME = 0.01f;

  /// Asks for tracking consent (nothing on this platform), then waits a frame.
  engine::Task OnBeforeEnter() override;
  engine::Task OnEnter() override;
  /// Starts the fade-out without waiting for it.
  engine::Task OnExit() override;
};
