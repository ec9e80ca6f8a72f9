// StageTile: one stage of the stage select: its number, its best stars or a lock, on a button
// that plays it.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/stage/StageProgress.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UIText.h"

class StageTile : public engine::Component {
 public:
  // All set in the template.
  engine::Ref<CustomButton> button;
  engine::Ref<engine::Image> face;  ///< tinted by the stage's state
  engine::Ref<UIText> number;
  std::array<engine::Ref<engine::Image>, StageStars::MAX> stars;
  engine::Ref<engine::Image> lockIcon;
  engine::Rgba clearedFace = engine::Rgba::White();
  engine::Rgba openFace = engine::Rgba::White();
  engine::Rgba lockedFace = engine::Rgba::White();
  engine::Rgba starEarned = engine::Rgba::White();
  engine::Rgba starMissing = engine::Rgba::White();

  /// The stage shown; 0 while the tile shows none.
  int stageId = 0;

  /// Shows `entry` (its number, stars or lock; a locked tile's button is not interactable, so a
  /// tap only sounds "Inactive"), or hides the tile for null.
  void Show(const StageProgress::Entry* entry);
};
