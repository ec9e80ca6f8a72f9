/*
 * Moves the four callbacks straight on to the input panel and keeps none of them.
 */
#include "game/ui/OperateView.h"

void OperateView::Init(InputPanel::PointerCallback down, InputPanel::PointerCallback drag,
                       InputPanel::PointerCallback up, InputPanel::PointerCallback exit) {
  inputPanel->Init(std::move(down), std::move(drag), std::move(up), std::move(exit));
}
