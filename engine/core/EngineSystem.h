// A subsystem (input, UI events, audio, physics, tweens, drawing) taking part in the frame.
#pragma once

namespace engine {

/// Each hook runs at its moment of Engine::Frame, for every system in the order they were added;
/// a hook that throws is logged with the system's type name and the frame goes on.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  /// Before everything else in the frame, once the frame's clocks are set: the audio clock.
  virtual void OnBeginFrame() {}
  /// Step 1: platform events become pointer events, then the UI routes them. A system that
  /// submits events must be added before the event system that routes them.
  virtual void OnInput() {}
  /// Step 2, once per fixed step after the components' OnFixedStep: physics and contacts.
  virtual void OnFixedStep(float dt) { (void)dt; }
  /// Step 6: tweens and other animation, after the frame tasks.
  virtual void OnAnimate() {}
  /// Step 8, after deferred destroys and scene operations: draw. Also in each suspended frame,
  /// so the window shows the game as it stands.
  virtual void OnDraw() {}

  /// The engine was suspended (Engine::Suspend) or resumed; sound pauses and goes on here.
  virtual void OnSuspend() {}
  virtual void OnResume() {}
  /// A suspended frame's only step before the redraw: the input step listens for the platform's
  /// word to resume (and to quit). Nothing of the game runs.
  virtual void OnSuspendedInput() {}
};

}  // namespace engine
