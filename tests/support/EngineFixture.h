// A test fixture that owns an engine with null back ends and steps frames by hand.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"

class EngineFixture : public ::testing::Test {
 protected:
  EngineFixture() {
    engine.AddSystem(std::make_unique<engine::TweenSystem>());
    engine::Time::SetTargetFrameRate(30);
  }

  /// Runs `n` frames of 1/30 s.
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  engine::CaptureLogSink log;
  engine::Engine engine;
};
