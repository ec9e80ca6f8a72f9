/*
 * Runs a hint as one endless tween held in loopTweener, which Play replaces and Stop kills.
 */
#include "game/ui/TutorialView.h"

#include "engine/tween/Tweens.h"

void TutorialView::Show(bool flag) {
  canvasGroup->alpha = flag ? 1.0f : 0.0f;
  canvasGroup->interactable = false;
  canvasGroup->blocksRaycasts = false;
}

void TutorialView::Play() {
  Show(true);
  // Ends a slide left by an earlier Play; otherwise two tweens would move the same finger.
  loopTweener.Kill(false);
  engine::RectTransform& f = *finger;
  // Puts the finger on the start mark at once, without waiting for the tween's first update.
  f.SetAnchoredPosition(start->AnchoredPosition());
  loopTweener = engine::Tweens::Vec2(engine::Ref<engine::Object>(&f), start->AnchoredPosition(),
                                     goal->AnchoredPosition(), SLIDE_DURATION,
                                     [ref = engine::Ref<engine::RectTransform>(&f)](engine::Vec2 p) {
                                       ref->SetAnchoredPosition(p);
                                     })
                    .SetEase(engine::Ease::InOutQuad)
                    .SetLoops(-1, engine::LoopType::Restart);
}

void TutorialView::Stop() {
  loopTweener.Kill(false);
  Show(false);
}
