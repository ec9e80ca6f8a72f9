/*
 * Forwards each call to the current engine's generator, so all callers share one sequence and an
 * extra draw shifts what later callers get.
 */
#include "engine/core/Random.h"

#include "engine/core/Engine.h"

namespace engine {

void Random::InitState(std::int32_t seed) { Engine::Current().Randomness().InitState(seed); }
float Random::Value() { return Engine::Current().Randomness().Value(); }
int Random::Range(int minInclusive, int maxExclusive) {
  return Engine::Current().Randomness().Range(minInclusive, maxExclusive);
}
float Random::Range(float min, float max) { return Engine::Current().Randomness().Range(min, max); }

}  // namespace engine
