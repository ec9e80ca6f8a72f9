// What the platform reports each frame: pointers (mouse and touch alike), the mouse wheel, the
// back and submit keys, the app going to the background and back, and the wish to quit.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

struct PlatformEvent {
  enum class Type {
    PointerDown,
    PointerMove,
    PointerUp,
    Wheel,
    Back,     ///< Esc on the desktop, the back key of a phone: what it does is the game's business
    Submit,   ///< Enter or Space: press the screen's default button (the game's business too)
    Suspend,  ///< the player left: the window lost focus or was minimised, the page or app was hidden
    Resume,   ///< the player is back; each Resume follows a Suspend
    Quit,     ///< the window was closed
  };

  /// The mouse's pointer id; touches get 0, 1, 2, ... (the lowest free one at each touch).
  static constexpr int MOUSE_POINTER_ID = -1;

  Type type = Type::Quit;
  int pointerId = 0;     ///< pointers and the wheel only
  Vec2 position;         ///< drawable pixels, origin at the bottom left, y up
  bool pressed = false;  ///< the pointer is down (after PointerDown, during a drag)
  /// Wheel only: steps turned, x to the right, y away from the user (up a page); fractions from
  /// smooth wheels and touchpads. As the system gives them, so its natural-scrolling setting holds.
  Vec2 wheel{};
};

}  // namespace engine
