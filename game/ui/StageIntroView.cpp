/*
 * Fills the intro's texts once from a stage record, then SetTimeLeft drives its fade and touch
 * blocking from the time left.
 */
#include "game/ui/StageIntroView.h"

#include <algorithm>
#include <string>

#include "game/stage/StageRules.h"

void StageIntroView::OnCreate() {
  UIView::OnCreate();
  Show(false);
}

void StageIntroView::Init(const Master::MasterStage& stage) {
  stageText->SetText("STAGE " + std::to_string(stage.id));
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue}) {
    // The colour's value indexes both arrays, so it must stay within 0 to 2.
    const auto i = static_cast<std::size_t>(c);
    goalRoot[i]->SetActive(StageRules::Plays(stage, c));
    goalText[i]->SetText(std::to_string(StageRules::Target(stage, c)));
  }
  ballText->SetText(stage.totalBall >= 1
                        ? std::to_string(stage.totalBall) + (stage.totalBall == 1 ? " BALL" : " BALLS")
                        : "NO BALL LIMIT");
}

void StageIntroView::SetTimeLeft(float secondsLeft) {
  const bool shown = secondsLeft > 0;
  // With 0.1 s left alpha is 0.1 / 0.25 = 0.4; from 0.25 s up it stays 1.
  canvasGroup->alpha = shown ? std::min(1.0f, secondsLeft / FADE_SECONDS) : 0.0f;
  canvasGroup->interactable = shown;
  canvasGroup->blocksRaycasts = shown;
}
