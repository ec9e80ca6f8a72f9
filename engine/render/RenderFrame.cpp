#include "engine/render/RenderFrame.h"

namespace engine {

void RenderFrame::Clear() {
  for (auto& list : meshes) list.clear();
  particles.clear();
  // Canvases are kept: the UI collector resizes the list and reuses each canvas's storage.
}

}  // namespace engine
