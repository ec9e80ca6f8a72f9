// MasterStage: one record of the stage table, how a stage is laid out and when it is cleared.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "engine/math/Vec.h"
#include "game/master/MasterElement.h"

namespace Master {

class MasterStage : public MasterElement<int> {
 public:
  MasterStage() = default;
  MasterStage(int id, int next, float generateX, int initSeed, int totalBall, int initOperatableNum, int red,
              int green, int blue, engine::Vec3 rp, engine::Vec3 gp, engine::Vec3 bp);

  /// Id of the stage after a clear; -1: none, the run goes back to the title.
  int next = 0;
  /// X of the launch point (generateX, 30, 0).
  float generateX = 0;
  /// Seed of the engine's random generator at stage start.
  int initSeed = 0;
  /// Balls the stage may launch; below 0 no limit, 0 none.
  int totalBall = 0;
  /// Obstacles active at stage start.
  int initOperatableNum = 0;
  /// Balls each goal needs; below 1 the goal is hidden and its colour never launched.
  int red = 0;
  int green = 0;
  int blue = 0;
  /// World positions of the goals.
  engine::Vec3 redPos{};
  engine::Vec3 greenPos{};
  engine::Vec3 bluePos{};
};

/// Reads the record object `j` of the JSON text form found at `path`: keys by field name,
/// unknown keys ignored, absent fields zero. A wrong value throws MasterDataError.
void ReadRecord(const nlohmann::json& j, MasterStage& stage, std::string_view path);

}  // namespace Master
