// The stage-table check: the faults of a stage table that the game would otherwise hit in play.
#pragma once

#include <string>
#include <vector>

#include "game/master/MasterStageCollection.h"
#include "game/stage/PlayField.h"

namespace Master {

/// A stage starts with 0 to this many obstacles out: all the stage scene holds.
constexpr int MAX_OPERATABLE_NUM = PlayField::OPERATABLE_COUNT;

/// One line per problem, in list order, each naming the record ("record 2 (id 3)") and the
/// field; empty when the table is sound. Checks: a record with id 1 exists; ids are unique;
/// every next is -1 or an id of the table; some target is above 0; totalBall is not 0 and a
/// limited total launches enough balls of each colour; initOperatableNum is 0 to
/// MAX_OPERATABLE_NUM; the launch x and the shown goals lie in the field on the plane z = 0.
std::vector<std::string> CheckStageTable(const MasterStageCollection& table);

}  // namespace Master
