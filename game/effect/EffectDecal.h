// EffectDecal: a textured decal riding on a target object; it ends when the target goes away.
#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/effect/Effect.h"

class EffectDecal : public Effect {
 public:
  /// The object the decal rides on; may be set in the template, replaced by SetTarget.
  engine::Ref<engine::Transform> parent;
  /// The decal's material, shared with every decal of the same template.
  std::shared_ptr<engine::Material> material;

  /// Ended when stopped, or (then it also marks itself ended) when the target's own active
  /// flag is off; a decal without a live target has nothing to ride on and is ended too.
  bool IsEnd() override;
  /// Unit local scale, identity world rotation, then activates the object.
  void Play() override;
  /// Back under the effect manager at the origin, identity rotation, unit scale; inactive.
  void Deactive() override;
  void Stop() override;

  /// Sets the material's main texture ("_MainTex"): every decal sharing it changes too.
  /// Throws when the decal has no material.
  void SetSprite(std::shared_ptr<const engine::Sprite> sprite);
  /// Rides on `target` from now on, keeping the decal's world position, rotation and scale.
  void SetTarget(engine::Transform* target);
};
