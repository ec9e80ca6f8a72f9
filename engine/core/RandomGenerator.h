// RandomGenerator: the engine's seeded generator (xorshift), read through Random.
#pragma once

#include <cstdint>

namespace engine {

/// The same seed gives the same sequence, on every platform.
class RandomGenerator {
 public:
  void InitState(std::int32_t seed);
  /// [0, 1)
  float Value();
  /// [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  /// [min, max]
  float Range(float min, float max);

 private:
  std::uint32_t Next();

  std::uint32_t state_ = 0x9e3779b9u;
};

}  // namespace engine
