#include "game/ui/ToastView.h"

#include <utility>

#include "engine/core/Time.h"

void ToastView::Init() {
  for (TextData& d : textList) {
    if (UIToast* toast = d.uiToast.Get()) {
      if (UIText* text = toast->uiText.Get()) {
        text->SetText("");
        text->color = text->color.WithAlpha(1);
      }
      if (engine::RectTransform* rect = toast->rectTransform.Get()) rect->SetAnchoredPosition(initPos);
      if (engine::CanvasGroup* group = toast->canvasGroup.Get()) group->alpha = 0;
    }
    d.timer = 0;
    d.active = false;
  }
}

ToastView::TextData* ToastView::Choose() {
  for (TextData& d : textList)
    if (!d.active) return &d;
  return nullptr;
}

void ToastView::ShowMessage(const std::string& mes, engine::Rgba col) {
  if (TextData* d = Choose()) Start(*d, mes, col);
}

void ToastView::ShowMessage(int stars, engine::Rgba col) {
  if (TextData* d = Choose())
    Start(*d, stars >= 1 ? "<color=white>+" + std::to_string(stars) + "</color>" : "", col);
}

void ToastView::Start(TextData& d, std::string text, engine::Rgba col) {
  // An item whose widgets are missing drops the message rather than taking the next one.
  UIToast* toast = d.uiToast.Get();
  if (!toast || !toast->rectTransform || !toast->uiText || !toast->canvasGroup) return;
  d.active = true;
  toast->uiText->SetText(std::move(text));
  toast->rectTransform->SetAnchoredPosition(initPos);
  toast->rectTransform->SetLocalScale({1, 1, 1});
  toast->uiText->color = col;
  toast->canvasGroup->alpha = 1;
  d.timer = 0;
}

void ToastView::OnFrame() {
  const float dt = engine::Time::DeltaTime();
  for (TextData& d : textList) {
    if (!d.active) continue;
    UIToast* toast = d.uiToast.Get();
    engine::RectTransform* rect = toast ? toast->rectTransform.Get() : nullptr;
    engine::CanvasGroup* group = toast ? toast->canvasGroup.Get() : nullptr;
    if (!rect || !group) {  // its widgets went while it showed: nothing left to move
      d.active = false;
      continue;
    }
    rect->SetAnchoredPosition(rect->AnchoredPosition() + diff * (dt * speed));
    // From the age before this frame's step, so a new message shows at full opacity first.
    group->alpha = 1 - d.timer * 0.25f;
    d.timer += dt;
    if (d.timer > INTERVAL) {
      d.active = false;
      group->alpha = 0;
    }
  }
}
