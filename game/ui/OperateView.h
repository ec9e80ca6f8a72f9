// OperateView: the invisible view whose input panel turns touches into the stage's drags.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/InputPanel.h"
#include "game/ui/UIView.h"

class OperateView : public UIView {
 public:
  engine::Ref<InputPanel> inputPanel;  ///< set in the template

  /// Stores the four callbacks in the input panel.
  void Init(InputPanel::PointerCallback down, InputPanel::PointerCallback drag,
            InputPanel::PointerCallback up, InputPanel::PointerCallback exit);
};
