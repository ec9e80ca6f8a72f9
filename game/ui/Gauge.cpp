#include "game/ui/Gauge.h"

#include <algorithm>
#include <string>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"

void Gauge::Init(int max, ColorType, engine::Transform& target) {
  this->max = max;
  valueText->SetText("0");
  if (UIText* m = maxText.Get()) m->SetText("/" + std::to_string(max));
  gaugeImage->SetFillAmount(0);
  this->target = &target;
  PlaceOverTarget();
}

void Gauge::PlaceOverTarget() {
  engine::Transform* t = target.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (!t || !camera) return;
  const engine::Vec3 screen = camera->WorldToScreenPoint(t->Position());
  rt->SetPosition({screen.x, screen.y, 0});
  placedWidth = engine::Screen::Width();
  placedHeight = engine::Screen::Height();
}

void Gauge::OnFrame() {
  if (target.IsSet() && (placedWidth != engine::Screen::Width() || placedHeight != engine::Screen::Height()))
    PlaceOverTarget();
}

void Gauge::SetValue(int val) {
  cur = val;
  valueText->SetText(std::to_string(val));
  tweener.Kill(false);
  fillFrom = interVal;
  fillTo = static_cast<float>(val);
  engine::TweenSystem* tweens = engine::TweenSystem::Current();
  if (!tweens) return;
  tweener = tweens->Start(engine::Ref<engine::Object>(this), FILL_DURATION, [this](float progress) {
    interVal = fillFrom + (fillTo - fillFrom) * progress;
    const float fill = max > 0 ? interVal / static_cast<float>(max) : 1.0f;
    gaugeImage->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
  });
}
