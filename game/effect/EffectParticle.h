// EffectParticle: an effect made of particle systems; it ends when none of them plays.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/effect/Effect.h"

class EffectParticle : public Effect {
 public:
  /// Set in the template; may be empty (the effect then counts as ended).
  std::vector<engine::Ref<engine::ParticleSystem>> particles;

  /// Ended when stopped, or when none of `particles` is playing.
  bool IsEnd() override;
  /// Activates the object, then plays every system with its children (a paused one resumes).
  void Play() override;
  /// Ends the effect and pauses every system with its children: particles stay where they are.
  void Stop() override;
};
