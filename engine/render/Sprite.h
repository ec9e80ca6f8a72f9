// Sprite: a picture from assets/ (a PNG), or part of one; the back end loads its texture.
#pragma once

#include <memory>
#include <string>

#include "engine/math/Geometry.h"

namespace engine {

struct Sprite {
  std::string path;     ///< resource path, e.g. "Pictures/LogoFace0" (file assets/<path>.png)
  Rect uv{0, 0, 1, 1};  ///< the part of the picture, origin bottom left
  float width = 0;      ///< pixel size of the picture part, when known
  float height = 0;

  bool operator==(const Sprite&) const = default;
};

}  // namespace engine
