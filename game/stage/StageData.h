// StageData: a stage layout as a list of placed objects; kept for editing tools, unused in play.
#pragma once

#include <vector>

#include "game/stage/StageObject.h"

struct StageData {
  std::vector<StageObject> stageObjectList;
};
