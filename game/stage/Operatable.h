// Operatable: the component on each obstacle; knocks whenever something starts touching it, and
// lights up and sounds while the player holds it and when an advertisement grants it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"

class Operatable : public engine::Component {
 public:
  /// Seconds the light takes to fade once the block is let go.
  static constexpr float DROP_FADE = 0.3f;
  /// Seconds an arrival's light pulses (twice) and fades.
  static constexpr float ARRIVE_FADE = 1.2f;

  /// The renderer whose material lights up: one of this block's own, since it is recoloured.
  /// May be empty: the block then only sounds.
  engine::Ref<engine::MeshRenderer> render;
  engine::Rgba idleColor = engine::Rgba::White();  ///< its material's colour at rest
  engine::Rgba litColor = engine::Rgba::White();   ///< ... while held, and at an arrival's peak

  void OnContactBegin(const engine::Collision& collision) override;
  /// The player picked the block up: it lights up and sounds "Pick" until Drop.
  void Pick();
  /// The player let go: "Drop" sounds and the light fades. Nothing while it is not held.
  void Drop();
  /// An advertisement granted the block: the effect "EffArrive" bursts where it stands (in front
  /// of it), "Drop" sounds, and its light pulses and fades.
  void Arrive();

  bool Held() const { return held_; }
  /// How lit the block is now: 0 at rest, 1 fully.
  float Light() const { return light_; }

  void OnFrame() override;
  /// Parked by the stage while held or lit: at rest again, unlit.
  void OnDeactivated() override;

 private:
  void PlaySound();
  void Show();

  /// Starts the light fading out over `seconds`, pulsing on the way if `pulse`.
  void Fade(float seconds, bool pulse);

  bool held_ = false;
  float light_ = 0;
  bool fading_ = false;
  float faded_ = 0;     ///< seconds into the running fade
  float fadeTime_ = 0;  ///< how long it takes
  bool pulse_ = false;  ///< it pulses (an arrival)
};
