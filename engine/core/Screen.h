// Screen: the size in pixels of what the game draws into (set by the platform each frame).
#pragma once

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  /// The platform sets the drawable size; headless runs keep the portrait default 540x960.
  static void SetSize(int width, int height);
};

}  // namespace engine
