/*
 * Works out from the stage record, the counters and the balls in play whether an attempt can still
 * be won. Decide adds up the balls scored, in play and still to launch for one colour after
 * another; StillToLaunch computes the last of these without replaying launches. It must walk the
 * colours in the same order as FillColorCycle, or the forecast would differ from the real
 * launches.
 */
#include "game/stage/StageRules.h"

#include <algorithm>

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

int StillToLaunch(const Master::MasterStage& stage, int launched, ColorType color) {
  if (!Plays(stage, color) || stage.totalBall < 1) return 0;
  // Launch k has colour cycle[k mod n]; this colour is at index i of the cycle.
  int n = 0, i = -1;
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue}) {
    // Taken before `n` grows, so `i` counts the playing colours ahead of this one.
    if (c == color) i = n;
    if (Plays(stage, c)) ++n;
  }
  // With red and blue playing, n = 2 and blue has i = 1. Of 7 balls blue gets (7 - 1 + 1) / 2 = 3,
  // launches 1, 3 and 5; after 3 launches it has had 1, so 2 remain.
  auto before = [n, i](int x) { return x > i ? (x - i + n - 1) / n : 0; };  // launches k < x of it
  return std::max(0, before(stage.totalBall) - before(std::max(launched, 0)));
}

Outcome Decide(const StagePlayData& data, const ColorCounts& inPlay) {
  // This comes first because it throws when no record is set, so the dereference below has one.
  if (data.IsClear()) return Outcome::Cleared;
  const Master::MasterStage& m = *data.masterStage;
  if (m.totalBall < 1) return Outcome::Open;
  const int launched = data.launchBallNum.Value();
  for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue}) {
    if (!Plays(m, c)) continue;
    const int progress = Progress(data, c).Value();
    const int reachable = progress + inPlay[static_cast<std::size_t>(c)] + StillToLaunch(m, launched, c);
    // One colour out of reach is enough: 2 scored, 1 in play and 1 to launch cannot meet a target
    // of 5.
    if (reachable < Target(m, c)) return Outcome::Failed;
  }
  return Outcome::Open;
}

int Lost(const StagePlayData& data, const ColorCounts& inPlay) {
  const int scored = data.redProgress.Value() + data.greenProgress.Value() + data.blueProgress.Value();
  return data.launchBallNum.Value() - scored - (inPlay[0] + inPlay[1] + inPlay[2]);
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

const engine::ObservableInt& Progress(const StagePlayData& data, ColorType color) {
  // The cast only reuses the switch above, which writes nothing, and the result is const again.
  return Progress(const_cast<StagePlayData&>(data), color);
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
