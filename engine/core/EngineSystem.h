// A subsystem (physics, UI events, tweens, drawing, audio) taking part in the frame.
#pragma once

namespace engine {

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Step 1: platform events and pointer events.
  virtual void OnInput() {}
  /// Step 2, once per fixed step after the components' OnFixedStep: physics and contacts.
  virtual void OnFixedStep(float dt) { (void)dt; }
  /// Step 6: tweens and other animation, after the frame tasks.
  virtual void OnAnimate() {}
  /// Step 7, after deferred destroys and scene operations.
  virtual void OnEndOfFrame() {}
  /// Step 8: draw and mix.
  virtual void OnDraw() {}
};

}  // namespace engine
