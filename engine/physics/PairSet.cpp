/*
 * Empties the pair table before inserts, leaving it at most half full so that probing meets a zero
 * slot, and exchanges two tables whole.
 */
#include "engine/physics/PairSet.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace engine {

void PairSet::Reset(std::size_t inserts) {
  std::size_t capacity = 64;
  while (capacity < inserts * 2) capacity *= 2;
  if (capacity > slots_.size()) {
    slots_.assign(capacity, 0);
    // Home keeps the hash's top bits: 128 slots need 7, a shift of 57.
    shift_ = 64 - static_cast<int>(std::countr_zero(capacity));
  } else if (count_ > 0) {
    std::fill(slots_.begin(), slots_.end(), 0);
  }
  count_ = 0;
}

void PairSet::Swap(PairSet& other) {
  slots_.swap(other.slots_);
  std::swap(shift_, other.shift_);
  std::swap(count_, other.count_);
}

}  // namespace engine
