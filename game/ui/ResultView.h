// ResultView: says whether the stage was cleared or failed; its next button goes on.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "game/stage/StagePlayData.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UIText.h"
#include "game/ui/UIView.h"

class ResultView : public UIView {
 public:
  engine::Ref<UIText> clearValue;        ///< its text set in the template
  engine::Ref<UIText> failedValue;       ///< its text set in the template
  engine::Ref<CustomButton> nextButton;  ///< set in the template

  /// Shows the clear text when `data` is cleared and the failed text otherwise; the next button
  /// runs `onNext`.
  void Init(std::shared_ptr<StagePlayData> data, std::function<void()> onNext);
  /// NEXT.
  CustomButton* DefaultButton() const override { return nextButton.Get(); }

  const std::shared_ptr<StagePlayData>& Data() const { return data; }

 private:
  std::shared_ptr<StagePlayData> data;
};
