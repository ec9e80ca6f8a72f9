#include "game/stage/StageRules.h"

namespace StageRules {

engine::Vec3 LaunchPosition(const Master::MasterStage& stage) {
  return PlayField::LaunchPosition(stage.generateX);
}

int Target(const Master::MasterStage& stage, ColorType color) {
  switch (color) {
    case ColorType::Red:
      return stage.red;
    case ColorType::Green:
      return stage.green;
    case ColorType::Blue:
      break;
  }
  return stage.blue;
}

bool Plays(const Master::MasterStage& stage, ColorType color) { return Target(stage, color) > 0; }

void FillColorCycle(const Master::MasterStage& stage, std::vector<ColorType>& cycle) {
  cycle.clear();
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue})
    if (Plays(stage, c)) cycle.push_back(c);
}

engine::ObservableInt& Progress(StagePlayData& data, ColorType color) {
  switch (color) {
    case ColorType::Red:
      return data.redProgress;
    case ColorType::Green:
      return data.greenProgress;
    case ColorType::Blue:
      break;
  }
  return data.blueProgress;
}

void Credit(StagePlayData& data, ColorType color) {
  switch (color) {
    case ColorType::Red:
      data.AddRed();
      break;
    case ColorType::Green:
      data.AddGreen();
      break;
    case ColorType::Blue:
      data.AddBlue();
      break;
  }
}

}  // namespace StageRules
