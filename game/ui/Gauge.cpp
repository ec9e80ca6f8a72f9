/*
 * Binds a goal's counter to a target and animates it. The text changes at once, while the fill
 * tween moves interVal, from which the bar is drawn. Pop cuts that tween short and runs a second
 * one that touches only the scale. OnFrame places the gauge again when the screen size differs
 * from the recorded one.
 */
#include "game/ui/Gauge.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

void Gauge::Init(int max, ColorType, engine::Transform& target) {
  this->max = max;
  valueText->SetText("0");
  if (UIText* m = maxText.Get()) m->SetText("/" + std::to_string(max));
  gaugeImage->SetFillAmount(0);
  target_ = &target;
  PlaceAboveTarget();
}

void Gauge::PlaceAboveTarget() {
  engine::Transform* t = target_.Get();
  engine::Camera* camera = engine::Camera::Main();
  // Returning before the size is recorded leaves a resize pending, so OnFrame tries again next
  // frame.
  if (!t || !camera) return;
  const engine::Vec3 top = t->Position() + engine::Vec3{0, t->LossyScale().y * 0.5f + clearance, 0};
  const engine::Vec3 screen = camera->WorldToScreenPoint(top);
  rt->SetPosition({screen.x, screen.y, 0});
  placedWidth_ = engine::Screen::Width();
  placedHeight_ = engine::Screen::Height();
}

void Gauge::OnFrame() {
  if (target_.IsSet() &&
      (placedWidth_ != engine::Screen::Width() || placedHeight_ != engine::Screen::Height()))
    PlaceAboveTarget();
}

void Gauge::SetValue(int val) {
  cur = val;
  valueText->SetText(std::to_string(val));
  tweener.Kill(false);
  // Starting from interVal rather than the old count avoids a jump when a value arrives
  // mid-animation.
  fillFrom_ = interVal;
  fillTo_ = static_cast<float>(val);
  engine::TweenSystem* tweens = engine::Engine::Current().GetSystem<engine::TweenSystem>();
  if (!tweens) return;
  tweener = tweens->Start(engine::Ref<engine::Object>(this), FILL_DURATION, [this](float progress) {
    interVal = fillFrom_ + (fillTo_ - fillFrom_) * progress;
    // A max of 0 counts as full and avoids the division; from 4 to 6 of 10, half progress gives 5
    // / 10 = 0.5.
    const float fill = max > 0 ? interVal / static_cast<float>(max) : 1.0f;
    gaugeImage->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
  });
}

void Gauge::Pop() {
  // How much bigger the gauge is at the top of its swell.
  constexpr float SWELL = 0.35f;
  // A fill tween still running would overwrite the jump below.
  tweener.Kill(false);
  interVal = static_cast<float>(cur);
  gaugeImage->SetFillAmount(max > 0 ? std::clamp(interVal / static_cast<float>(max), 0.0f, 1.0f) : 1.0f);
  popTweener_.Kill(false);
  popTweener_ = engine::Tweens::Float(engine::Ref<engine::Object>(this), 0, 1, POP_SECONDS,
                                      [this](float u) {
                                        // Half a sine wave: scale 1 at u = 0, 1.35 at 0.5, 1 again
                                        // at the end.
                                        const float s = 1 + SWELL * std::sin(std::numbers::pi_v<float> * u);
                                        rt->SetLocalScale(engine::Vec3::One() * s);
                                      })
                    .SetEase(engine::Ease::Linear)
                    .SetUpdate(true);
}
