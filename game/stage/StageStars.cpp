#include "game/stage/StageStars.h"

#include <algorithm>

int StageStars::For(const Attempt& a) {
  if (!a.cleared) return 0;
  const int needed = std::max(a.needed, 1);
  const int lost = std::max(a.lost, 0);
  if (lost > needed) return 1;
  // A quarter of the need, at least one ball: a stage of three lets one go astray.
  if (a.extraBlock || lost > std::max(needed / 4, 1)) return 2;
  return MAX;
}
