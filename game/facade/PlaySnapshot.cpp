/*
 * Finds a goal's counters by colour and works out the balls left.
 */
#include "game/facade/PlaySnapshot.h"

#include <algorithm>

const PlaySnapshot::GoalState* PlaySnapshot::GoalOf(ColorType color) const {
  for (const GoalState& g : goals)
    if (g.color == color) return &g;
  return nullptr;
}

int PlaySnapshot::Needed(ColorType color) const {
  const GoalState* g = GoalOf(color);
  // Target 5 with progress 7 gives 0, not -2.
  return g ? std::max(0, g->target - g->progress) : 0;
}
