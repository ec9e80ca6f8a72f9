// PlatformInput: the platform's events as an input source (mouse, touch, wheel, Esc, Enter and
// Space); the window's leaving, coming back and closing suspend, resume and quit the engine.
#pragma once

#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvent.h"
#include "engine/ui/InputSource.h"

namespace app {

class PlatformInput : public engine::InputSource {
 public:
  /// `platform` must outlive this source.
  explicit PlatformInput(engine::Platform& platform) : platform_(platform) {}

  /// Whether the platform's Suspend suspends the engine; headless runs never pause.
  bool suspendable = true;

  /// Sets the screen to the drawable size, then hands on what the platform reported. Quit, Suspend
  /// and Resume take effect at once; the rest of the frame plays out, the next stands still.
  void Read(long frame, engine::InputFrame& out) override;
  /// While suspended: only Quit and Resume count; what comes after the Resume waits for the frame
  /// that follows, and everything before it, the player being away, is dropped.
  void ReadSuspended() override;

 private:
  engine::Platform& platform_;
  std::vector<engine::PlatformEvent> events_;  ///< kept from a suspended frame, then polled
  std::vector<engine::PlatformEvent> polled_;
};

}  // namespace app
