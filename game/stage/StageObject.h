// StageObject: one entry of a stage layout.
#pragma once

#include "game/stage/StageObjectTransform.h"
#include "game/stage/StageObjectType.h"

struct StageObject {
  StageObjectType type = StageObjectType::Launch;
  StageObjectTransform transform{};
};
