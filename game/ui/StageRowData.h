// StageRowData: a record of the stage select's list: the stages of one row of tiles.
#pragma once

#include <vector>

#include "engine/math/Vec.h"
#include "game/stage/StageProgress.h"
#include "game/ui/BaseData.h"

class StageRowData : public BaseData {
 public:
  StageRowData() = default;
  StageRowData(std::vector<StageProgress::Entry> entries, engine::Vec2 size)
      : entries(std::move(entries)), size(size) {}

  /// Left to right; at most as many as a row has tiles.
  std::vector<StageProgress::Entry> entries;
  /// Canvas units; the row's length along the list is its height.
  engine::Vec2 size{0, 100};

  engine::Vec3 GetSize() const override { return {size.x, size.y, 0}; }
};
