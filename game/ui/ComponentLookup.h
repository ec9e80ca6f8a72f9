// ComponentLookup: finding components in a hierarchy by more than their type.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

class ComponentLookup {
 public:
  /// The first enabled T on `object` or below it, in the engine's search order (depth first,
  /// parent before children), skipping inactive objects; null when there is none. Main thread
  /// only.
  template <class T>
  static T* GetComponentInChildrenWithEnabled(const engine::GameObject& object);
};

template <class T>
T* ComponentLookup::GetComponentInChildrenWithEnabled(const engine::GameObject& object) {
  // One scratch list per type, reused: a lookup allocates only while the list grows.
  static std::vector<T*> found;
  found.clear();
  object.GetComponentsInChildren<T>(found, false);
  T* first = nullptr;
  for (T* c : found)
    if (c->Enabled()) {
      first = c;
      break;
    }
  found.clear();
  return first;
}
