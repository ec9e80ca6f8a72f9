/*
 * Gives each object a slot in one shared table and an id made of slot index and generation, so an
 * old id cannot reach the slot's next user. The table has no lock: creating, destroying and
 * resolving objects must not overlap across threads.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// Slot 0 stays empty so that a zero id is the null reference.
struct Table {
  std::vector<Slot> slots{Slot{}};
  std::vector<std::uint32_t> free;
};
Table& GetTable() {
  static Table table;
  return table;
}
}  // namespace

Object::Object() {
  Table& t = GetTable();
  std::uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  id_ = {index, t.slots[index].generation};
}

Object::~Object() {
  Table& t = GetTable();
  Slot& s = t.slots[id_.index];
  s.object = nullptr;
  // Outdates the ids handed out so far: after {5, 1} dies, slot 5 is reused as {5, 2}.
  ++s.generation;
  t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
  if (id.index == 0) return nullptr;
  Table& t = GetTable();
  if (id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace engine
