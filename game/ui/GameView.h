// GameView: the stage display: a gauge above each goal, the balls still to come and the
// advertisement button that buys one more block.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reactive/Disposable.h"
#include "game/stage/StagePlayData.h"
#include "game/ui/CustomButton.h"
#include "game/ui/Gauge.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class GameView : public UIView {
 public:
  engine::Ref<Gauge> redGauge;               ///< set in the template
  engine::Ref<Gauge> greenGauge;             ///< set in the template
  engine::Ref<Gauge> blueGauge;              ///< set in the template
  engine::Ref<UIText> ballText;              ///< balls still to be launched
  engine::Ref<engine::GameObject> ballRoot;  ///< parent of the ball counter
  /// Shown instead of the counter on a stage without a ball limit; may be empty.
  engine::Ref<engine::GameObject> noLimitRoot;
  /// "STAGE n", so the player knows where the run stands; may be empty.
  engine::Ref<UIText> stageText;
  engine::Ref<engine::GameObject> adRoot;  ///< parent of the advertisement button
  engine::Ref<CustomButton> adButton;      ///< set in the template

  /// Shows the gauges of the goals the stage needs above `red`, `green` and `blue` (the goals'
  /// transforms) and the ball counter, follows the play data's counters, and refreshes the ad
  /// button. Called again after the goals moved, it places the gauges anew.
  void Init(std::shared_ptr<::StagePlayData> data, engine::Transform& red, engine::Transform& green,
            engine::Transform& blue);
  /// Shows the ad button, with a fresh action running the play data's OnPushAd, while a spare
  /// block remains; hides it otherwise.
  void UpdateAdButton();
  /// The celebration of a clear: every shown gauge pops to its full count.
  void PopGauges();

  const std::shared_ptr<::StagePlayData>& StagePlayData() const { return stagePlayData; }

 protected:
  void OnDestroyed() override;

 private:
  void DisposeSubscriptions();

  std::shared_ptr<::StagePlayData> stagePlayData;
  // The counters' subscriptions_ of the last Init: a new Init replaces them, so retries of a stage
  // do not pile up subscribers that all do the same work.
  std::vector<engine::Disposable> subscriptions_;
};
