// LaunchGrid: the benches' own launches, which keep a number of balls in play by launching at
// points of a grid above the field that no ball in play is near.
#pragma once

#include "engine/math/Vec.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"

namespace bench {

struct LaunchGrid {
  int columns;
  int rows;
  int rowStride;  ///< rows advance by this per pass over the columns, for a scattered order
  float spacing;  ///< between points, and the nearest a ball in play may be to a launch
  float lowestY;
  int triesPerFrame = 12;

  int nextPoint = 0;
  int launched = 0;

  /// Launches, red, green and blue in turn, while fewer than `balls` are in play.
  void TopUp(BallManager& manager, int balls) {
    const auto& inPlay = manager.BallPool().ActiveList();
    for (int tries = 0; tries < triesPerFrame && static_cast<int>(inPlay.size()) < balls; ++tries) {
      // Columns and rows visited in a scattered order, so the field fills evenly.
      const int point = nextPoint++ % (columns * rows);
      const int column = point * 7 % columns;
      const int row = point / columns * rowStride % rows;
      const engine::Vec3 at{spacing * (static_cast<float>(column) - static_cast<float>(columns - 1) / 2.0f),
                            lowestY + spacing * static_cast<float>(row), 0};
      if (Occupied(manager, at)) continue;
      static constexpr ColorType cycle[] = {ColorType::Red, ColorType::Green, ColorType::Blue};
      manager.Generate(at, cycle[launched++ % 3]);
    }
  }

  bool Occupied(const BallManager& manager, engine::Vec3 at) const {
    for (const auto& ref : manager.BallPool().ActiveList())
      if (const Ball* b = ref.Get(); b && (b->GetTransform().Position() - at).SqrLength() < spacing * spacing)
        return true;
    return false;
  }
};

}  // namespace bench
