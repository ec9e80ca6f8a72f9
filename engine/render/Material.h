// Material: what a mesh renderer draws with; shared by reference between renderers.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Sprite.h"

namespace engine {

struct Material {
  std::string name;
  Rgba color = Rgba::White();
  /// Colour-blind mark drawn over the colour (MeshPattern value).
  int pattern = 0;
  /// Optional picture ("_MainTex"); decals use it.
  std::shared_ptr<const Sprite> mainTexture;
};

}  // namespace engine
