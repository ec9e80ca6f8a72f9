#include "game/ui/FadeView.h"

#include "engine/core/GameObject.h"
#include "game/ui/UIViewSortOrder.h"

void FadeView::OnCreate() {
  UIView::OnCreate();
  if (auto* c = GetComponent<engine::Canvas>())
    c->sortingOrder = static_cast<int>(UIViewSortOrder::FADE_LAYER);
}

engine::Task FadeView::FadeOut(float /*time*/, std::function<void()> onFinish) {
  if (fadeOutFlag) co_return;
  fadeOutFlag = true;
  engine::Ref<FadeView> self = this;
  co_await engine::NextFrame();
  if (!self) co_return;
  // A fade-in that ended meanwhile cleared the flag: this fade-out is over, and putting the cover
  // up now would leave it over the scene just entered.
  if (!fadeOutFlag) co_return;
  GetGameObject().SetActive(true);
  if (onFinish) onFinish();
}

engine::Task FadeView::FadeIn(float /*time*/, std::function<void()> onFinish) {
  GetGameObject().SetActive(true);
  engine::Ref<FadeView> self = this;
  co_await engine::NextFrame();
  if (!self) co_return;
  fadeOutFlag = false;
  GetGameObject().SetActive(false);
  if (onFinish) onFinish();
}
