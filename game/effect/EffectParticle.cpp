/*
 * Play must clear the end flag, because IsEnd trusts it before looking at the particle systems.
 */
#include "game/effect/EffectParticle.h"

#include "engine/core/GameObject.h"

bool EffectParticle::IsEnd() {
  if (isEnd) return true;
  for (const auto& ref : particles) {
    if (engine::ParticleSystem* ps = ref.Get(); ps && ps->IsPlaying()) return false;
  }
  // Also reached with an empty list or only dead references, so such an effect counts as ended at
  // once.
  return true;
}

void EffectParticle::Play() {
  isEnd = false;
  GetGameObject().SetActive(true);
  for (const auto& ref : particles) {
    if (engine::ParticleSystem* ps = ref.Get()) ps->Play(true);
  }
}

void EffectParticle::Stop() {
  isEnd = true;
  for (const auto& ref : particles) {
    if (engine::ParticleSystem* ps = ref.Get()) ps->Pause(true);
  }
}
