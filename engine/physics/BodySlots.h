// BodySlots: bodies kept in slots, each id naming its slot and the slot's generation, so that a
// removed body's id never names the body placed in its slot later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/BodyId.h"

namespace engine {

/// `T` has `uint32_t generation` and `bool alive`; the slots keep both. A freed slot is taken
/// again before a new one is made (the last freed first), so the slots grow only with the most
/// bodies held at once.
template <class T>
class BodySlots {
 public:
  /// Puts `body` in a slot and returns its id.
  BodyId Place(T&& body) {
    uint32_t slot;
    if (!free_.empty()) {
      slot = free_.back();
      free_.pop_back();
      body.generation = slots_[slot].generation;
      slots_[slot] = std::move(body);
    } else {
      slot = static_cast<uint32_t>(slots_.size());
      body.generation = 1;
      slots_.push_back(std::move(body));
    }
    T& placed = slots_[slot];
    placed.alive = true;
    ++count_;
    return BodyId{slot, placed.generation};
  }

  /// Empties the slot of `id`, which must name a body (see Find): the slot's value is reset and
  /// its generation moves on, never to 0.
  void Free(BodyId id) {
    T& body = slots_[id.index];
    const uint32_t generation = body.generation + 1;
    body = T{};
    body.generation = generation == 0 ? 1 : generation;
    free_.push_back(id.index);
    --count_;
  }

  /// The body `id` names, or null for a null id, a freed one or one from another slot's past.
  T* Find(BodyId id) { return const_cast<T*>(std::as_const(*this).Find(id)); }
  const T* Find(BodyId id) const {
    if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
    const T& body = slots_[id.index];
    return body.alive && body.generation == id.generation ? &body : nullptr;
  }

  /// A slot by index, whether it holds a body or not (see `alive`).
  T& operator[](uint32_t slot) { return slots_[slot]; }
  const T& operator[](uint32_t slot) const { return slots_[slot]; }
  /// The current id of the body in `slot`.
  BodyId IdAt(uint32_t slot) const { return BodyId{slot, slots_[slot].generation}; }
  std::size_t SlotCount() const { return slots_.size(); }
  /// Bodies placed and not freed.
  std::size_t Count() const { return count_; }

  /// Every slot, empty ones included.
  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end(); }

 private:
  std::vector<T> slots_;
  std::vector<uint32_t> free_;
  std::size_t count_ = 0;
};

}  // namespace engine
