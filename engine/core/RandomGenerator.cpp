/*
 * Advances a 32-bit xorshift state and scales its output to floats or integers; a draw depends
 * only on the seed and the draws before it.
 */
#include "engine/core/RandomGenerator.h"

namespace engine {

std::uint32_t RandomGenerator::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

void RandomGenerator::InitState(std::int32_t seed) {
  // splitmix-style scramble so that near seeds start far apart; never zero for xorshift.
  std::uint32_t z = static_cast<std::uint32_t>(seed) + 0x9e3779b9u;
  z = (z ^ (z >> 16)) * 0x85ebca6bu;
  z = (z ^ (z >> 13)) * 0xc2b2ae35u;
  z ^= z >> 16;
  state_ = z ? z : 0x1234567u;
}

// Keeps the top 24 bits, which a float holds exactly: the largest result is 16777215/16777216,
// below 1.
float RandomGenerator::Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
  // Returns without a draw, so an empty range leaves the sequence where it was.
  if (maxExclusive <= minInclusive) return minInclusive;
  std::uint32_t span = static_cast<std::uint32_t>(maxExclusive - minInclusive);
  return minInclusive + static_cast<int>(Next() % span);
}

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace engine
