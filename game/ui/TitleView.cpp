/*
 * Gives the title buttons their actions and fills in the version caption; calling either method
 * again replaces the actions it set.
 */
#include "game/ui/TitleView.h"

#include <memory>
#include <utility>

#include "engine/platform/Platform.h"

void TitleView::Init(std::function<void()> pushPlay, std::function<void()> pushSettings) {
  versionValue->SetText("ver" + engine::Platform::BuildVersion());
  // The action keeps the callback, so whatever it captures must outlive the button's last push.
  playButton->onClickAction =
      std::make_shared<ButtonAction>(std::move(pushPlay), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
  settingsButton->onClickAction =
      std::make_shared<ButtonAction>(std::move(pushSettings), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
}

void TitleView::InitStages(std::function<void()> pushStages) {
  stagesButton->onClickAction =
      std::make_shared<ButtonAction>(std::move(pushStages), ButtonSE::OK, ButtonAction::DEFAULT_INTERVAL);
}
