/*
 * Fills one stage record, either from values given to the constructor or from a JSON object.
 * Reading starts with the part inherited from MasterElement and goes on to the stage's own fields.
 */
#include "game/master/MasterStage.h"

#include <nlohmann/json.hpp>

#include "game/master/MasterElementArray.h"

namespace Master {

MasterStage::MasterStage(int id, int next, float generateX, int initSeed, int totalBall,
                         int initOperatableNum, int red, int green, int blue, engine::Vec3 rp,
                         engine::Vec3 gp, engine::Vec3 bp)
    : MasterElement<int>(id),
      next(next),
      generateX(generateX),
      initSeed(initSeed),
      totalBall(totalBall),
      initOperatableNum(initOperatableNum),
      red(red),
      green(green),
      blue(blue),
      redPos(rp),
      greenPos(gp),
      bluePos(bp) {}

// Fields are assigned one after another straight into stage, so when a read throws, the fields
// before it already hold their new values.
void ReadRecord(const nlohmann::json& j, MasterStage& stage, std::string_view path) {
  using Json::ReadField;
  // The cast selects the overload for the base class; without it this call would pick this same
  // function again and recurse without end.
  ReadRecord(j, static_cast<MasterElement<int>&>(stage), path);
  stage.next = ReadField<int>(j, "next", path);
  stage.generateX = ReadField<float>(j, "generateX", path);
  stage.initSeed = ReadField<int>(j, "initSeed", path);
  stage.totalBall = ReadField<int>(j, "totalBall", path);
  stage.initOperatableNum = ReadField<int>(j, "initOperatableNum", path);
  stage.red = ReadField<int>(j, "red", path);
  stage.green = ReadField<int>(j, "green", path);
  stage.blue = ReadField<int>(j, "blue", path);
  stage.redPos = ReadField<engine::Vec3>(j, "redPos", path);
  stage.greenPos = ReadField<engine::Vec3>(j, "greenPos", path);
  stage.bluePos = ReadField<engine::Vec3>(j, "bluePos", path);
}

}  // namespace Master
