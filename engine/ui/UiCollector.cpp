#include "engine/ui/UiCollector.h"

#include "engine/ui/UiTree.h"

namespace engine {

void UiCollector::Collect(std::vector<UiCanvas>& out, const TextureResolver& textures) {
  // Kept between calls so that finding the canvases allocates only while their number grows.
  static std::vector<Canvas*> canvases;
  UiTree::GetCanvases(canvases);
  out.resize(canvases.size());
  for (std::size_t i = 0; i < canvases.size(); ++i) {
    UiDrawList list(out[i].items, &textures);
    UiTree::VisitGraphics(*canvases[i], [&](const Graphic& g, const UiGroupState& state) {
      list.SetAlpha(state.alpha);
      g.FillMesh(list);
    });
    list.Finish();
  }
  canvases.clear();  // no pointer outlives the call
}

}  // namespace engine
