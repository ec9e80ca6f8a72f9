// EffectFactory: turns an effect name into a ready instance, reusing finished ones.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

class EffectFactory final {
 public:
  EffectFactory(const EffectFactory&) = delete;
  EffectFactory& operator=(const EffectFactory&) = delete;

  /// The one factory, made on first use and kept for the run.
  static EffectFactory& Instance();

  /// A free instance of `effectName` (already active, in use), else a new one from the template
  /// "Effects/" + `effectName`, named `effectName` and placed under the effect manager; null
  /// when there is no such template (searched once per name). Call Play on its effect in the
  /// same frame. Throws when no effect manager is loaded.
  engine::GameObject* Create(std::string_view effectName);
  /// The T (an Effect kind) on the object Create gives; null when it gives none or has no T.
  template <class T>
  T* Create(std::string_view effectName) {
    engine::GameObject* go = Create(effectName);
    return go ? go->GetComponent<T>() : nullptr;
  }

 private:
  EffectFactory() = default;

  std::shared_ptr<const engine::Template> LoadTemplate(std::string_view effectName);

  /// Effect name to its template, or null for a name without one.
  std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> effectCache;
  /// Templates belong to the running engine's resources; the cache is refilled for a new
  /// engine (tests make one per test). Expires with the engine that issued it.
  std::weak_ptr<const void> engineToken;
};
