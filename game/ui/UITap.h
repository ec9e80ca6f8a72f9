// UITap: where a tap on a UI element lands, and whether it would reach the element: what the
// default button's key and GameFacade's readers (the built-in player) go by, as a finger would.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"

class UITap {
 public:
  UITap() = delete;

  /// The middle of a UI element on the screen, in pixels (its canvas lays it out in pixels).
  static engine::Vec2 CentreOf(const engine::Component& element);
  /// Whether a press at `p` would reach `target` (or something in it) and nothing above it.
  static bool Reaches(engine::Vec2 p, const engine::GameObject& target);
};
