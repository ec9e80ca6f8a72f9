// Image: a sprite or a solid colour over the rect transform, with a horizontal fill amount.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  /// Null: a solid colour.
  std::shared_ptr<const Sprite> sprite;
  /// 0..1: the part drawn, from the left edge (gauges).
  float fillAmount = 1;

  void SetSprite(std::shared_ptr<const Sprite> s) {
    sprite = std::move(s);
    SetMaterialDirty();
  }
  /// Sets `fillAmount`, clamped to 0..1.
  void SetFillAmount(float amount);
  void FillMesh(UiDrawList& out) const override;

 private:
  // The texture is looked up once per sprite: resolving builds a path, which would allocate.
  mutable std::shared_ptr<const Sprite> resolvedSprite_;
  mutable TextureId texture_ = 0;
};

}  // namespace engine
