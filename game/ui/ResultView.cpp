/*
 * Binds a stage's play data to two mutually exclusive texts and one button.
 */
#include "game/ui/ResultView.h"

#include "engine/core/GameObject.h"
#include "game/ui/ButtonAction.h"

void ResultView::Init(std::shared_ptr<StagePlayData> data, std::function<void()> onNext) {
  this->data = std::move(data);
  // Reads the member, since the parameter of the same name is null after the move.
  const bool clear = this->data->IsClear();
  clearValue->GetGameObject().SetActive(clear);
  failedValue->GetGameObject().SetActive(!clear);
  nextButton->onClickAction =
      std::make_shared<ButtonAction>(std::move(onNext), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
}
