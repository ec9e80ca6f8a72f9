// InputPanel: forwards the pointer events it receives (down, drag, up, exit) as screen positions.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/ui/IPointerHandler.h"

class InputPanel : public engine::Component, public engine::IPointerHandler {
 public:
  /// A callback of a pointer's screen position (pixels, origin bottom left).
  using PointerCallback = std::function<void(engine::Vec2)>;

  PointerCallback onDown;
  PointerCallback onDrag;
  PointerCallback onUp;
  PointerCallback onExit;

  /// Stores the four callbacks; any may be empty.
  void Init(PointerCallback down, PointerCallback drag, PointerCallback up, PointerCallback exit);

  // Every pointer is forwarded; none is singled out. The panel gets events only where a graphic
  // that takes raycasts covers it (its template gives it one).
  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnPointerExit(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
};
