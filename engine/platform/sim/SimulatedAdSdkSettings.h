// How the simulated advertising network answers, and how long it takes (real-time seconds).
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class AdSimMode {
  Fill,    ///< ads load and show
  NoFill,  ///< every load fails
  Fail,    ///< ads load, then fail to show
  Never,   ///< the SDK never completes its initialisation
};

/// "fill", "nofill", "fail" or "never"; nullopt for anything else.
std::optional<AdSimMode> ParseAdSimMode(std::string_view text);

struct SimulatedAdSdkSettings {
  AdSimMode mode = AdSimMode::Fill;
  /// From Initialize to its completion.
  double initDelay = 0.2;
  /// From a load to loaded (or, with NoFill, to the failure).
  double loadDelay = 1.0;
  /// How long a rewarded ad runs before it grants the reward.
  double watchTime = 5.0;
};

}  // namespace engine
