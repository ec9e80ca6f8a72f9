// GameStateType: the keys of the stage states.
#pragma once

#include <cstdint>

enum class GameStateType : std::int32_t {
  None = 0,  ///< no state is registered under it
  StageStart = 1,
  StageEnd = 2,
};
