// Ref<T>: a weak reference to a game object or component; Get() is null once it is destroyed.
#pragma once

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/TypeName.h"

namespace engine {

/// Thrown when code goes through a reference whose target is missing or destroyed.
class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? static_cast<const Object*>(p)->Id() : ObjectId{}) {}
  Ref(T& p) : id_(static_cast<const Object&>(p).Id()) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : id_(o.Id()) {}

  /// The target, or null when it is unset or destroyed.
  T* Get() const { return static_cast<T*>(Object::Resolve(id_)); }
  /// The target; a missing one throws a MissingReferenceError (never a null dereference).
  T* operator->() const { return &Required(); }
  T& operator*() const { return Required(); }
  T& Required() const {
    T* p = Get();
    if (!p) throw MissingReferenceError("Missing reference to a " + TypeName(typeid(T)) + ".");
    return *p;
  }
  explicit operator bool() const { return Get() != nullptr; }
  /// True when the reference was set (even if the target has since been destroyed).
  bool IsSet() const { return !id_.IsNull(); }
  ObjectId Id() const { return id_; }
  void Reset() { id_ = {}; }

  bool operator==(const Ref& o) const { return id_ == o.id_; }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId id_;
};

}  // namespace engine
