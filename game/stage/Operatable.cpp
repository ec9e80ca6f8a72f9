#include "game/stage/Operatable.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/effect/Effect.h"
#include "game/effect/EffectFactory.h"
#include "game/sound/SoundManager.h"

namespace {
constexpr std::string_view ARRIVE_EFFECT = "EffArrive";

// The feedback of a pick never stands in the pick's way: with no sound manager it is silent.
void Sound(std::string_view name) {
  if (SoundManager* sound = SoundManager::Instance().Get()) sound->Play(name);
}
}  // namespace

void Operatable::OnContactBegin(const engine::Collision&) { PlaySound(); }

void Operatable::PlaySound() { SoundManager::Instance()->Play("Operatable"); }

void Operatable::Pick() {
  held_ = true;
  light_ = 1;
  fading_ = false;
  Show();
  Sound("Pick");
}

void Operatable::Drop() {
  if (!held_) return;
  held_ = false;
  Fade(DROP_FADE, false);
  Sound("Drop");
}

void Operatable::Fade(float seconds, bool pulse) {
  fading_ = true;
  faded_ = 0;
  fadeTime_ = seconds;
  pulse_ = pulse;
}

void Operatable::Arrive() {
  if (Effect* effect = EffectFactory::Instance().Create<Effect>(ARRIVE_EFFECT)) {
    // Just in front of the block's face (the camera looks along +z), so the block hides none.
    const engine::Transform& t = GetTransform();
    effect->GetTransform().SetPosition(t.Position() - engine::Vec3{0, 0, t.LossyScale().z * 0.5f + 0.1f});
    effect->Play();
  }
  Sound("Drop");
  // A block in the hand stays lit as it is.
  if (held_) return;
  light_ = 1;
  Fade(ARRIVE_FADE, true);
  Show();
}

void Operatable::OnFrame() {
  if (!fading_) return;
  faded_ += engine::Time::DeltaTime();
  const float t = std::fmin(faded_ / fadeTime_, 1.0f);
  // An arrival flashes twice on the way out, so the eye finds the new block at the bottom.
  light_ = pulse_ ? (1 - t) * (0.5f + 0.5f * std::cos(t * 4 * std::numbers::pi_v<float>)) : 1 - t;
  if (t >= 1) fading_ = false;
  Show();
}

void Operatable::OnDeactivated() {
  held_ = false;
  light_ = 0;
  fading_ = false;
  Show();
}

void Operatable::Show() {
  engine::MeshRenderer* r = render.Get();
  if (!r || !r->material) return;
  const float k = light_;
  r->material->color = {
      idleColor.r + (litColor.r - idleColor.r) * k, idleColor.g + (litColor.g - idleColor.g) * k,
      idleColor.b + (litColor.b - idleColor.b) * k, idleColor.a + (litColor.a - idleColor.a) * k};
}
