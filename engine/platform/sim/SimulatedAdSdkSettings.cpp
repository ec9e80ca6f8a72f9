/*
 * Turns a mode name into its AdSimMode by exact, case-sensitive match, so "Fill" gives nullopt.
 */
#include "engine/platform/sim/SimulatedAdSdkSettings.h"

namespace engine {

std::optional<AdSimMode> ParseAdSimMode(std::string_view text) {
  if (text == "fill") return AdSimMode::Fill;
  if (text == "nofill") return AdSimMode::NoFill;
  if (text == "fail") return AdSimMode::Fail;
  if (text == "never") return AdSimMode::Never;
  return std::nullopt;
}

}  // namespace engine
