#include "game/effect/EffectDecal.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "game/effect/EffectManager.h"

bool EffectDecal::IsEnd() {
  if (isEnd) return true;
  engine::Transform* target = parent.Get();
  // The decal's own active flag is what recycling switches, not the hierarchy's.
  if (!target || !target->GetGameObject().ActiveSelf()) {
    isEnd = true;
    return true;
  }
  return false;
}

void EffectDecal::Play() {
  isEnd = false;
  engine::Transform& t = GetTransform();
  t.SetLocalScale(engine::Vec3::One());
  t.SetRotation(engine::Quat::Identity());
  GetGameObject().SetActive(true);
}

void EffectDecal::Deactive() {
  engine::Transform& t = GetTransform();
  // Without a manager there is nowhere to keep it; it then waits at the scene's root.
  engine::Ref<EffectManager> manager = EffectManager::Instance();
  t.SetParent(manager ? &manager->GetTransform() : nullptr, true);
  t.SetLocalScale(engine::Vec3::One());
  t.SetPosition(engine::Vec3::Zero());
  t.SetRotation(engine::Quat::Identity());
  GetGameObject().SetActive(false);
}

void EffectDecal::Stop() { isEnd = true; }

void EffectDecal::SetSprite(std::shared_ptr<const engine::Sprite> sprite) {
  if (!material) {
    throw std::runtime_error("Failed to set the picture of decal '" + Name() + "': it has no material.");
  }
  material->mainTexture = std::move(sprite);
}

void EffectDecal::SetTarget(engine::Transform* target) {
  parent = target;
  GetTransform().SetParent(target, true);
}
