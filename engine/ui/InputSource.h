// InputSource: one source of a player's input (the platform's mouse, touch and keys, a replay, a
// built-in player); the app's input step asks each in turn and routes what they give alike.
#pragma once

#include <vector>

#include "engine/ui/PointerEvent.h"

namespace engine {

/// What one source did in one frame, handed on in this order: pointer events, back presses,
/// submit presses.
struct InputFrame {
  std::vector<PointerEvent> pointers;  ///< screen pixels, as the event system takes them
  int backPresses = 0;                 ///< the back key (Esc, a phone's back key)
  int submitPresses = 0;               ///< the default button's key (Enter, Space)

  void Clear() {
    pointers.clear();
    backPresses = 0;
    submitPresses = 0;
  }
};

class InputSource {
 public:
  virtual ~InputSource() = default;

  /// Adds to `out` what the source does in frame `frame` (the engine's frame count while it runs).
  /// Called once a frame at the input step, never while the engine is suspended.
  virtual void Read(long frame, InputFrame& out) = 0;
  /// Called instead of Read in the frames the engine is suspended: a source that can bring it back
  /// (the platform, when the player returns) does so here. Most have nothing to do.
  virtual void ReadSuspended() {}
};

}  // namespace engine
