// PairSet: the set of body pairs that touch, by their two 32-bit contact serials (never 0).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

/// Open addressing, sized before each step's inserts, so that it grows only while the scene
/// does and a steady step allocates nothing.
class PairSet {
 public:
  /// The key of the pair (a, b), the same both ways round.
  static constexpr uint64_t Key(uint32_t a, uint32_t b) {
    return a < b ? (uint64_t{a} << 32 | b) : (uint64_t{b} << 32 | a);
  }

  /// Empties the set and makes room for `inserts` keys without growing.
  void Reset(std::size_t inserts);
  bool Contains(uint64_t key) const {
    if (count_ == 0) return false;
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == key) return true;
      if (slots_[i] == 0) return false;
    }
  }
  /// False if the key was already there. Only after a Reset, and at most the `inserts` it
  /// made room for.
  bool Insert(uint64_t key) {
    for (std::size_t i = Home(key);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i] == key) return false;
      if (slots_[i] == 0) {
        slots_[i] = key;
        ++count_;
        return true;
      }
    }
  }
  void Swap(PairSet& other);
  std::size_t Size() const { return count_; }

 private:
  std::size_t Home(uint64_t key) const {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
  }

  std::vector<uint64_t> slots_;
  int shift_ = 58;  // set by Reset, which runs before any insert
  std::size_t count_ = 0;
};

}  // namespace engine
