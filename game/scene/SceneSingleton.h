// Holder of the one scene component of a type: found in the loaded scenes on first use.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

template <class T>
class SceneSingleton : public engine::Component {
 public:
  /// The cached component, or the first one on an active object of the loaded scenes; reads
  /// empty (and throws on use) when none is loaded. A destroyed one is looked up again.
  static engine::Ref<T> Instance() {
    if (T* p = instance.Get()) return p;
    instance = engine::SceneManager::FindFirst<T>();
    return instance;
  }

 protected:
  static inline engine::Ref<T> instance;
};
