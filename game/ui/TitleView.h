// TitleView: the title screen's view: the version caption, the play, stage select and settings
// buttons.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class TitleView : public UIView {
 public:
  engine::Ref<UIText> versionValue;          ///< set in the template
  engine::Ref<CustomButton> playButton;      ///< set in the template
  engine::Ref<CustomButton> settingsButton;  ///< set in the template
  engine::Ref<CustomButton> stagesButton;    ///< set in the template

  /// Shows "ver" + the build's version and gives both buttons their actions (sound OK, 0.5 s).
  void Init(std::function<void()> pushPlay, std::function<void()> pushSettings);
  /// Gives the stage select button its action (sound OK, 0.5 s).
  void InitStages(std::function<void()> pushStages);
  /// PLAY.
  CustomButton* DefaultButton() const override { return playButton.Get(); }
};
