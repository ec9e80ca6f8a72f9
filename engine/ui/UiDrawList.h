// UiDrawList: where graphics append what they draw; reuses last frame's items so a steady frame
// allocates nothing.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Turns a sprite into the back end's texture id (0 when it cannot be loaded).
using TextureResolver = std::function<TextureId(const Sprite&)>;

class UiDrawList {
 public:
  /// Writes into `items` from the start, keeping the storage of what is there; call Finish().
  UiDrawList(std::vector<UiItem>& items, const TextureResolver* textures)
      : items_(items), textures_(textures) {}

  /// The canvas groups' combined opacity over the graphic being filled (0..1).
  float Alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

  /// The texture of `sprite`; 0 without a resolver.
  TextureId ResolveTexture(const Sprite& sprite) const;
  bool CanResolveTextures() const { return textures_ && *textures_; }

  /// A fresh image item (all fields at their defaults).
  UiImage& AddImage();
  /// A fresh text item; its runs keep last frame's strings so assigning them reuses their memory.
  UiText& AddText();
  std::size_t Count() const { return count_; }
  /// Drops the items a longer previous frame left after the ones written.
  void Finish();

 private:
  std::vector<UiItem>& items_;
  const TextureResolver* textures_;
  std::size_t count_ = 0;
  float alpha_ = 1;
};

}  // namespace engine
