// Screen: the size in pixels of what the game draws into (set by the platform each frame).
#pragma once

namespace engine {

class Screen {
 public:
  /// The portrait size headless runs keep, in pixels.
  static constexpr int DEFAULT_WIDTH = 540;
  static constexpr int DEFAULT_HEIGHT = 960;

  static int Width();
  static int Height();
  /// The platform sets the drawable size; headless runs keep the default.
  static void SetSize(int width, int height);
};

}  // namespace engine
