// TableText: stage records written in the shipped table's own style, one record a line.
#pragma once

#include <string>
#include <vector>

#include "game/master/MasterStage.h"

namespace stagegen {

/// One record as a line of the table's JSON text form (no comma, no newline); the positions of
/// hidden goals are left out, as they are never read.
std::string RecordLine(const Master::MasterStage& stage);
/// A whole table of `stages`, in order.
std::string TableText(const std::vector<Master::MasterStage>& stages);

}  // namespace stagegen
