// PointerEvent: what the platform tells the event system about one pointer (mouse or finger), or
// about the mouse wheel.
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"

namespace engine {

struct PointerEvent {
  enum class Type : std::uint8_t {
    Down,    ///< pressed
    Move,    ///< moved (a drag while pressed)
    Up,      ///< released
    Exit,    ///< left the screen or was cancelled: a press ends without a click
    Scroll,  ///< the wheel turned over `position`; a press of the same pointer is not touched
  };

  Type type = Type::Move;
  int pointerId = 0;  ///< each id is routed on its own (multi-touch)
  Vec2 position;      ///< screen pixels, origin at the bottom left, y up
  /// Scroll only: wheel steps, x to the right, y away from the user (up a page).
  Vec2 scrollDelta{};
};

}  // namespace engine
