// ResultView: says whether the stage was cleared or failed and how well: each goal's count and,
// for a clear, its stars; its button goes on (NEXT) or plays the stage again (RETRY).
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/stage/StagePlayData.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class ResultView : public UIView {
 public:
  engine::Ref<UIText> clearValue;        ///< its text set in the template
  engine::Ref<UIText> failedValue;       ///< its text set in the template
  engine::Ref<CustomButton> nextButton;  ///< set in the template; its caption below it
  /// The stars of a clear, earned ones bright, the rest dim; may be empty.
  engine::Ref<UIText> starsText;
  /// Per colour (indexed by ColorType): the goal's chip and its count over its target; may be
  /// empty.
  std::array<engine::Ref<engine::GameObject>, 3> goalRoot;
  std::array<engine::Ref<UIText>, 3> goalText;

  /// Shows the attempt of `data` as it was decided (when it was; else as its counters stand):
  /// the clear text with the stars, or the failed text; each playing goal's count as it stands
  /// now; the button captioned NEXT after a clear and RETRY after a failure, running `onNext`.
  void Init(std::shared_ptr<StagePlayData> data, std::function<void()> onNext);
  /// NEXT or RETRY.
  CustomButton* DefaultButton() const override { return nextButton.Get(); }

  const std::shared_ptr<StagePlayData>& Data() const { return data; }
  bool Cleared() const { return cleared_; }
  /// 0 for a failure, 1 to 3 for a clear.
  int Stars() const { return stars_; }

 private:
  std::shared_ptr<StagePlayData> data;
  bool cleared_ = false;
  int stars_ = 0;
};
