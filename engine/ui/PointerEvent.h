// PointerEvent: what the platform tells the event system about one pointer (mouse or finger).
#pragma once

#include <cstdint>

#include "engine/math/Vec.h"

namespace engine {

struct PointerEvent {
  enum class Type : std::uint8_t {
    Down,  ///< pressed
    Move,  ///< moved (a drag while pressed)
    Up,    ///< released
    Exit,  ///< left the screen or was cancelled: a press ends without a click
  };

  Type type = Type::Move;
  int pointerId = 0;  ///< each id is routed on its own (multi-touch)
  Vec2 position;      ///< screen pixels, origin at the bottom left, y up
};

}  // namespace engine
