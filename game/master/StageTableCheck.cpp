/*
 * Checks a loaded stage table and collects its problems as text instead of stopping at the first.
 * A first pass maps ids to list positions; a second tests the records one by one, using that map
 * for repeated ids and for links to the next stage.
 */
#include "game/master/StageTableCheck.h"

#include <sstream>
#include <unordered_map>

namespace Master {

namespace {

// The part of the play plane where goals can stand and catch balls: between the walls,
// above the waiting blocks and below the launch line.
constexpr float FIELD_MIN_X = PlayField::MIN_X, FIELD_MAX_X = PlayField::MAX_X;
constexpr float GOAL_MIN_Y = PlayField::GOAL_MIN_Y, GOAL_MAX_Y = PlayField::GOAL_MAX_Y;

// The stream drops trailing zeros, so 2.5 prints as "2.5", where std::to_string would give
// "2.500000".
std::string Num(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

std::string Text(engine::Vec3 v) { return "(" + Num(v.x) + ", " + Num(v.y) + ", " + Num(v.z) + ")"; }

// Both edges count as inside. A NaN fails the comparisons and so is outside.
bool InField(float x) { return x >= FIELD_MIN_X && x <= FIELD_MAX_X; }

}  // namespace

std::vector<std::string> CheckStageTable(const MasterStageCollection& table) {
  std::vector<std::string> problems;
  const auto& list = table.GetAll();

  std::unordered_map<int, std::size_t> firstIndex;
  // try_emplace leaves an existing entry alone, so a repeated id keeps its lowest position. As the
  // ids of the whole list go in here, the at() below cannot throw.
  for (std::size_t i = 0; i < list.size(); ++i) firstIndex.try_emplace(list[i]->id, i);
  if (!firstIndex.contains(1)) problems.push_back("table: no record with id 1 (every run begins at stage 1)");

  for (std::size_t i = 0; i < list.size(); ++i) {
    const MasterStage& s = *list[i];
    const std::string where = "record " + std::to_string(i) + " (id " + std::to_string(s.id) + "): ";
    auto problem = [&](const std::string& field, const std::string& what) {
      problems.push_back(where + field + ": " + what);
    };

    // With ids 1, 2, 1 the map holds 0 for id 1, so record 2 finds 0 and is reported, while record
    // 0 finds itself.
    if (std::size_t first = firstIndex.at(s.id); first != i) {
      problem("id", "repeats record " + std::to_string(first) + "'s id; only the first is used");
    }
    // Only the existence of the target is tested: a stage that names itself or an earlier one
    // passes.
    if (s.next != -1 && !firstIndex.contains(s.next)) {
      problem("next", std::to_string(s.next) + " names no record of the table (use -1 for the last stage)");
    }
    if (s.red <= 0 && s.green <= 0 && s.blue <= 0) {
      problem("red/green/blue", "no target above 0, so no ball could ever be launched");
    }
    if (s.totalBall == 0) {
      problem("totalBall", "0 launches no ball and the stage never ends (use -1 for no limit)");
    } else if (s.totalBall > 0) {
      // Launches cycle over the shown colours, so each colour gets its own share of the total.
      struct Share {
        const char* name;
        int target;
      };
      std::vector<Share> shown;
      // The order red, green, blue matters: colours at the front of the list get the balls left
      // over by the division below.
      for (const Share& c : {Share{"red", s.red}, Share{"green", s.green}, Share{"blue", s.blue}}) {
        if (c.target > 0) shown.push_back(c);
      }
      const int n = static_cast<int>(shown.size());
      // With no colour shown n is 0 and the body never runs, so nothing is divided by zero.
      for (int k = 0; k < n; ++k) {
        // The first totalBall % n colours get one ball more. 10 balls over three colours give 4, 3
        // and 3; with red hidden, 11 balls give green 6 and blue 5.
        int launched = s.totalBall / n + (k < s.totalBall % n ? 1 : 0);
        if (launched < shown[k].target) {
          problem("totalBall", std::to_string(s.totalBall) + " balls launch " + std::to_string(launched) +
                                   " " + shown[k].name + ", fewer than its target " +
                                   std::to_string(shown[k].target));
        }
      }
    }
    if (s.initOperatableNum < 0 || s.initOperatableNum > MAX_OPERATABLE_NUM) {
      problem("initOperatableNum",
              std::to_string(s.initOperatableNum) + " is outside 0.." + std::to_string(MAX_OPERATABLE_NUM));
    }
    if (!InField(s.generateX)) {
      problem("generateX", Num(s.generateX) + " is outside the field (x from " + Num(FIELD_MIN_X) + " to " +
                               Num(FIELD_MAX_X) + ")");
    }
    struct Goal {
      const char* field;
      int target;
      engine::Vec3 pos;
    };
    for (const Goal& g : {Goal{"redPos", s.red, s.redPos}, Goal{"greenPos", s.green, s.greenPos},
                          Goal{"bluePos", s.blue, s.bluePos}}) {
      // A hidden goal's position is never used.
      if (g.target <= 0) continue;
      // z is compared exactly, with no tolerance, while the limits of x and y are themselves
      // allowed.
      if (!InField(g.pos.x) || g.pos.y < GOAL_MIN_Y || g.pos.y > GOAL_MAX_Y ||
          g.pos.z != PlayField::PLANE_Z) {
        problem(g.field, Text(g.pos) + " is outside the goal area (x from " + Num(FIELD_MIN_X) + " to " +
                             Num(FIELD_MAX_X) + ", y from " + Num(GOAL_MIN_Y) + " to " + Num(GOAL_MAX_Y) +
                             ", z = 0)");
      }
    }
  }
  return problems;
}

}  // namespace Master
