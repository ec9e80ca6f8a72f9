// PointerEventData: what a pointer handler is told about the pointer behind an event.
#pragma once

#include "engine/math/Vec.h"

namespace engine {

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;          ///< now; screen pixels, origin at the bottom left
  Vec2 delta;             ///< since this pointer's previous event
  Vec2 pressPosition;     ///< where it went down
  bool dragging = false;  ///< it has moved past the drag threshold since it went down
  Vec2 scrollDelta{};     ///< OnScroll: wheel steps, x to the right, y away from the user
};

}  // namespace engine
