// Base of everything a weak reference can point at: game objects and components.
#pragma once

#include <cstdint>

namespace engine {

/// A slot index and a generation; a destroyed object's id never resolves again.
struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  std::uint64_t Packed() const { return (std::uint64_t(generation) << 32) | index; }
  static ObjectId FromPacked(std::uint64_t v) {
    return {static_cast<std::uint32_t>(v & 0xffffffffu), static_cast<std::uint32_t>(v >> 32)};
  }
  bool IsNull() const { return index == 0; }
  bool operator==(const ObjectId&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId Id() const { return id_; }
  /// The live object of `id`, or null once it has been destroyed.
  static Object* Resolve(ObjectId id);

 private:
  ObjectId id_;
};

}  // namespace engine
