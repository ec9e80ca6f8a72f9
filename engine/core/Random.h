// Random: the running engine's seeded random generator.
#pragma once

#include <cstdint>

namespace engine {

/// The seeded global random generator (xorshift; the same seed gives the same sequence).
class Random {
 public:
  static void InitState(std::int32_t seed);
  /// [0, 1)
  static float Value();
  /// [minInclusive, maxExclusive)
  static int Range(int minInclusive, int maxExclusive);
  /// [min, max]
  static float Range(float min, float max);
};

}  // namespace engine
