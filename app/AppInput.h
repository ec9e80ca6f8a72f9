// Step 1 of the frame for the app: each input source in turn (the platform, a replay, the built-in
// player) hands on its pointer events and key presses; what reaches the UI can be recorded.
#pragma once

#include <functional>
#include <vector>

#include "app/InputRecorder.h"
#include "engine/core/EngineSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputSource.h"

namespace app {

class AppInput : public engine::EngineSystem {
 public:
  /// The sources are asked in the order given, the nulls left out: the platform's first (headless
  /// runs have none), then a replay's, then the built-in player's. The recorder, if any, gets each
  /// event as it is handed to the UI. Sources and recorder must outlive this system.
  explicit AppInput(std::vector<engine::InputSource*> sources, InputRecorder* recorder = nullptr);

  /// What the back key (Esc) does; without one it quits.
  std::function<void()> onBack;
  /// What the default button's key (Enter, Space) does; without one, nothing.
  std::function<void()> onSubmit;

  /// For each source in turn: its pointer events go to the UI, then its back presses are handled,
  /// then its submit presses.
  void OnInput() override;
  /// While suspended: the sources that can bring the engine back look for that.
  void OnSuspendedInput() override;

 private:
  void Back(long frame);
  void Submit(long frame);

  std::vector<engine::InputSource*> sources_;
  InputRecorder* recorder_;
  engine::InputFrame read_;
};

}  // namespace app
