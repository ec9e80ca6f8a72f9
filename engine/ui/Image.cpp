/*
 * Draws a sprite or a plain colour, keeping the resolved texture until the sprite changes.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace engine {

void Image::SetFillAmount(float amount) {
  fillAmount = std::clamp(amount, 0.0f, 1.0f);
  SetVerticesDirty();
}

void Image::FillMesh(UiDrawList& out) const {
  Rgba c = DrawColor(out.Alpha());
  // Clamped again because `fillAmount` is public and can be set without SetFillAmount.
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (c.a <= 0 || fill <= 0) return;
  ScreenQuad quad;
  if (!GetScreenQuad(quad)) return;
  if (sprite != resolvedSprite_ && out.CanResolveTextures()) {
    resolvedSprite_ = sprite;
    texture_ = sprite ? out.ResolveTexture(*sprite) : 0;
  }
  UiImage& image = out.AddImage();
  image.corners = quad;
  image.color = c;
  // Until a new sprite is resolved, this uses 0, not the previous sprite's texture.
  image.texture = sprite == resolvedSprite_ ? texture_ : 0;
  if (sprite) image.uv = sprite->uv;
  image.fillAmount = fill;
}

}  // namespace engine
