// StageObjectType: what a stage layout entry stands for.
#pragma once

#include <cstdint>

enum class StageObjectType : std::int32_t { Launch = 0, Goal = 1, Operate = 2 };
