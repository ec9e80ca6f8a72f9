// ReferenceScreen: the screen the --input format's positions are in (the headless 540x960), so that
// a recording made in a window of any size replays alike in another, and its conversions.
#pragma once

#include "engine/core/Screen.h"
#include "engine/math/Vec.h"

namespace app {

class ReferenceScreen {
 public:
  ReferenceScreen() = delete;

  static constexpr int WIDTH = engine::Screen::DEFAULT_WIDTH;
  static constexpr int HEIGHT = engine::Screen::DEFAULT_HEIGHT;

  /// A position on a `width` x `height` pixel screen, in reference pixels. x and y scale apart,
  /// so that the screen's corners meet the reference's whatever its shape. On a 540x960 screen
  /// both ways are the identity, to the bit.
  static engine::Vec2 FromScreen(engine::Vec2 p, int width, int height);
  /// A reference position on a `width` x `height` pixel screen.
  static engine::Vec2 ToScreen(engine::Vec2 p, int width, int height);
};

}  // namespace app
