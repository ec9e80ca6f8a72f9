/*
 * Shows a banner and springs its text from small to full size. OnCreate hides it through Show;
 * Play shows it and starts a tween whose linear progress OutBack bends into the spring.
 */
#include "game/ui/ClearBannerView.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr float START_SCALE = 0.3f;

/// Past 1 by a tenth, then back: a spring that stays on the screen.
float OutBack(float u) {
  constexpr float C1 = 1.70158f;
  constexpr float C3 = C1 + 1;
  const float v = u - 1;
  return 1 + C3 * v * v * v + C1 * v * v;
}
}  // namespace

void ClearBannerView::OnCreate() {
  UIView::OnCreate();
  Show(false);
}

void ClearBannerView::Show(bool flag) {
  canvasGroup->alpha = flag ? 1.0f : 0.0f;
  canvasGroup->interactable = false;
  canvasGroup->blocksRaycasts = false;
}

void ClearBannerView::Play() {
  Show(true);
  // Without this, a spring still running from an earlier call would write the same scale as the
  // new one.
  popTweener.Kill(false);
  engine::RectTransform& b = *banner;
  b.SetLocalScale(engine::Vec3::One() * START_SCALE);
  popTweener = engine::Tweens::Float(engine::Ref<engine::Object>(&b), 0, 1, POP_SECONDS,
                                     [ref = engine::Ref<engine::RectTransform>(&b)](float u) {
                                       // At the curve's peak of about 1.1 the scale is 0.3 + 0.7 *
                                       // 1.1 = 1.07; it ends at 1.
                                       const float s = START_SCALE + (1 - START_SCALE) * OutBack(u);
                                       ref->SetLocalScale(engine::Vec3::One() * s);
                                     })
                   .SetEase(engine::Ease::Linear)
                   .SetUpdate(true);
}
