// Step 1 of the frame for the app: window events and replayed events become pointer events.
#pragma once

#include <functional>
#include <vector>

#include "app/InputReplay.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"

namespace app {

class AppInput : public engine::EngineSystem {
 public:
  /// Either may be null: headless runs have no platform, most runs no replay.
  AppInput(engine::Platform* platform, InputReplay* replay) : platform_(platform), replay_(replay) {}

  /// What the back key (Esc) does; without one it quits.
  std::function<void()> onBack;

  void OnInput() override;

 private:
  void Back();

  engine::Platform* platform_;
  InputReplay* replay_;
  std::vector<engine::PlatformEvent> platformEvents_;
  std::vector<engine::PointerEvent> replayEvents_;
};

}  // namespace app
