// EffectManager: keeps every effect instance ever made and takes back the ended ones each frame.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/effect/Effect.h"

class EffectManager : public engine::Component {
 public:
  /// One per instance ever made; refilled when its instance has been destroyed.
  struct EffectContainer {
    bool use = false;        ///< handed out; false while it waits for reuse
    std::string effectName;  ///< the instance's name: the effect name it was made for
    engine::Ref<engine::GameObject> effectGO;
    engine::Ref<Effect> effect;

    /// Marks it in use and activates the instance.
    void Activate();
    /// Clears the mark and puts the effect away (its Deactive).
    void Deactivate();
    void SetUse(bool flag) { use = flag; }
  };

  /// The live manager, or empty when none has been created (or it was destroyed).
  static engine::Ref<EffectManager> Instance() { return instance; }

  /// Every instance is placed under it when made: the manager's own transform.
  engine::Ref<engine::Transform> rootEffect;

  /// A free instance named `effName` (exact, case-sensitive), activated and marked in use;
  /// null when none is free. Older instances come first.
  Effect* GetCache(std::string_view effName);
  /// Takes a new instance in: records it when it has an Effect, and in every case places it
  /// under `rootEffect`, keeping its world placement. Null does nothing.
  void Add(engine::GameObject* effectGO);

  /// The containers in the order they were first made; for tests and figures.
  const std::vector<EffectContainer>& EffectList() const { return effectList; }

  void OnCreated() override;
  /// The sweep: ended effects go back under the manager, inactive and free.
  void OnFrame() override;

 private:
  void AddToList(engine::GameObject* effectGO, Effect* effect);

  // Kept from construction rather than made on the first frame: an instance made before it
  // would otherwise be lost when the empty list replaced it.
  std::vector<EffectContainer> effectList;

  static inline engine::Ref<EffectManager> instance;
};
