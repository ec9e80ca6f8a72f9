// UiCollector: turns the loaded scenes' canvases into the UiCanvas lists a render back end draws.
#pragma once

#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class UiCollector {
 public:
  /// Makes `out` one UiCanvas per drawn canvas, in drawing order (see UiTree), each listing its
  /// graphics' items bottom to top with the canvas groups' opacity multiplied in. Reuses what
  /// `out` already holds: pass last frame's list, not cleared, and a steady frame allocates
  /// nothing. Main thread only (it keeps one scratch list).
  static void Collect(std::vector<UiCanvas>& out, const TextureResolver& textures);
};

}  // namespace engine
