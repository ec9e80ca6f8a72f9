// HorizontalLayoutGroup: lines its active children up side by side, centred in its rectangle,
// so that hiding one (a popup's cancel button) re-centres the others.
#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Children are placed in hierarchy order, left to right, each by its own width. Only the x of
/// their anchored positions is set: give them horizontal anchors at 0.5 (the parent's centre)
/// and place them vertically as usual. Runs before each frame is drawn.
class HorizontalLayoutGroup : public Component {
 public:
  float spacing = 0;  ///< canvas units between neighbours

  /// Places the children now.
  void Arrange();

  void OnStart() override { Arrange(); }
  void OnFrame() override { Arrange(); }
};

}  // namespace engine
