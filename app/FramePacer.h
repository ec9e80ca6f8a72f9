// Which display frames run the game, so that a display faster than the game's target rate (a
// 120 Hz phone in the browser) does not run it faster and spend the battery for nothing.
#pragma once

namespace app {

class FramePacer {
 public:
  /// True when the display frame at `nowMs` should run a game frame at `targetFps`. A frame is
  /// due one target period after the last one's due time, with 2 ms of slack for a callback
  /// that comes early; a display at or below the target rate runs every frame.
  bool Due(double nowMs, int targetFps);

 private:
  double nextMs = 0;
  bool started = false;
};

}  // namespace app
