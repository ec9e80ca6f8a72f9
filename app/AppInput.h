// Step 1 of the frame for the app: window events, replayed events and the built-in player's
// events become pointer events and key presses, the window's leaving and coming back suspends
// and resumes the engine, and what reaches the UI can be recorded.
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
  /// What the default button's key (Enter, Space) does; without one, nothing.
  std::function<void()> onSubmit;
  /// Whether the platform's Suspend suspends the engine; headless runs never pause.
  bool suspendable = true;

  /// In a frame, the platform's pointer events go to the UI and its back presses are handled at
  /// once, its submit presses after them; then the replay's and the player's, in the same order.
  void OnInput() override;
  /// While suspended: only Quit and Resume count; what comes after the Resume waits for the
  /// frame that follows, and everything before it, the player being away, is dropped.
  void OnSuspendedInput() override;

 private:
  void Back();
  void Submit();
  void Send(engine::EventSystem& events, const engine::PointerEvent& event);

  engine::Platform* platform_;
  InputReplay* replay_;
  AutoPlayer* player_;
  InputRecorder* recorder_;
  std::vector<engine::PlatformEvent> platformEvents_;  ///< kept from a suspended frame, then polled
  std::vector<engine::PlatformEvent> polled_;
  std::vector<engine::PointerEvent> replayEvents_;
};

}  // namespace app
