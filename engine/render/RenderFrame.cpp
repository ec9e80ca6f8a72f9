#include "engine/render/RenderFrame.h"

namespace engine {

void RenderFrame::Clear() {
  for (auto& list : meshes) list.clear();
  particles.clear();
  canvases.clear();
}

}  // namespace engine
