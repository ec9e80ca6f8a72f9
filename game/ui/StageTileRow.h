// StageTileRow: the item view of the stage select's list: a row of stage tiles.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/BaseItem.h"
#include "game/ui/StageTile.h"

class StageTileRow : public BaseItem {
 public:
  /// Left to right; set in the template.
  std::vector<engine::Ref<StageTile>> tiles;
};
