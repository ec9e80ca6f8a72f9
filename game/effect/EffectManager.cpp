#include "game/effect/EffectManager.h"

void EffectManager::EffectContainer::Activate() {
  use = true;
  if (engine::GameObject* go = effectGO.Get()) go->SetActive(true);
}

void EffectManager::EffectContainer::Deactivate() {
  use = false;
  if (Effect* e = effect.Get()) e->Deactive();
}

void EffectManager::OnCreated() {
  if (EffectManager* live = instance.Get(); live && live != this) {
    engine::Destroy(GetGameObject());
    return;
  }
  instance = this;
  rootEffect = &GetTransform();
}

Effect* EffectManager::GetCache(std::string_view effName) {
  for (EffectContainer& c : effectList) {
    // A container whose instance was destroyed is never handed out.
    if (c.use || !c.effect || c.effectName != effName) continue;
    c.Activate();
    return c.effect.Get();
  }
  return nullptr;
}

void EffectManager::Add(engine::GameObject* effectGO) {
  if (!effectGO) return;
  if (Effect* effect = effectGO->GetComponent<Effect>()) AddToList(effectGO, effect);
  effectGO->GetTransform().SetParent(rootEffect.Get(), true);
}

void EffectManager::AddToList(engine::GameObject* effectGO, Effect* effect) {
  EffectContainer filled{true, effectGO->Name(), effectGO, effect};
  for (EffectContainer& c : effectList) {
    if (!c.effect) {
      c = std::move(filled);
      return;
    }
  }
  effectList.push_back(std::move(filled));
}

void EffectManager::OnFrame() {
  // A second manager waiting for its own destruction does not sweep.
  if (instance.Get() != this) return;
  // Index loop: putting an effect away must not be able to invalidate the walk.
  for (std::size_t i = 0; i < effectList.size(); ++i) {
    EffectContainer& c = effectList[i];
    Effect* effect = c.effect.Get();
    if (!c.use || !effect || !effect->IsEnd()) continue;
    c.Deactivate();
    effect->GetTransform().SetParent(&GetTransform(), true);
  }
}
