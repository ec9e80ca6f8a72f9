// StageIntroView: the beat before an attempt: the stage's number, its goals and its ball limit,
// over the field, taking every touch until it has faded.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/master/MasterStage.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class StageIntroView : public UIView {
 public:
  /// Seconds it shows before the first ball falls, the last FADE_SECONDS of them fading.
  static constexpr float SECONDS = 1.2f;
  static constexpr float FADE_SECONDS = 0.25f;

  engine::Ref<UIText> stageText;  ///< "STAGE n"
  /// Per colour (indexed by ColorType): the goal's chip and its target.
  std::array<engine::Ref<engine::GameObject>, 3> goalRoot;
  std::array<engine::Ref<UIText>, 3> goalText;
  engine::Ref<UIText> ballText;  ///< the ball limit

  /// Shows `stage`'s number, the goals it needs with their targets and its ball limit.
  void Init(const Master::MasterStage& stage);
  /// Shown while `secondsLeft` > 0, fading out over the last FADE_SECONDS; hidden after.
  void SetTimeLeft(float secondsLeft);
  bool Showing() const { return canvasGroup->blocksRaycasts; }

 protected:
  /// Starts hidden.
  void OnCreate() override;
};
