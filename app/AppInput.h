// Step 1 of the frame for the app: window events, replayed events and the built-in player's
// events become pointer events, and what reaches the UI can be recorded.
#pragma once

#include <functional>
#include <vector>

#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "engine/core/EngineSystem.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"
#include "game/autoplay/AutoPlayer.h"

namespace app {

class AppInput : public engine::EngineSystem {
 public:
  /// Any may be null: headless runs have no platform, most runs no replay, no built-in player
  /// and no recording. The platform's events come first in a frame, then the replay's, then
  /// the player's; the recorder gets each as it is handed to the UI.
  AppInput(engine::Platform* platform, InputReplay* replay, AutoPlayer* player = nullptr,
           InputRecorder* recorder = nullptr)
      : platform_(platform), replay_(replay), player_(player), recorder_(recorder) {}

  /// What the back key (Esc) does; without one it quits.
  std::function<void()> onBack;

  void OnInput() override;

 private:
  void Back();
  void Send(engine::EventSystem& events, const engine::PointerEvent& event);

  engine::Platform* platform_;
  InputReplay* replay_;
  AutoPlayer* player_;
  InputRecorder* recorder_;
  std::vector<engine::PlatformEvent> platformEvents_;
  std::vector<engine::PointerEvent> replayEvents_;
};

}  // namespace app
