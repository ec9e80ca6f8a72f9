#include "engine/ui/UiTree.h"

#include "engine/core/Scene.h"

namespace engine {

namespace {

bool HasCanvasAbove(const GameObject& g) {
  for (const GameObject* p = g.ParentObject(); p; p = p->ParentObject())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

}  // namespace

void UiTree::GetCanvases(std::vector<Canvas*>& out) {
  out.clear();
  SceneManager::VisitActive(
      [](GameObject& g, void* ctx) {
        auto& list = *static_cast<std::vector<Canvas*>*>(ctx);
        for (const auto& c : g.Components())
          if (auto* canvas = ComponentCast<Canvas>(c.get());
              canvas && canvas->Enabled() && !HasCanvasAbove(g))
            list.push_back(canvas);
        return true;
      },
      &out);
  // Insertion sort: stable (hierarchy order among equal sorting orders), in place, and there are
  // only a handful of canvases.
  for (std::size_t i = 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    std::size_t j = i;
    for (; j > 0 && out[j - 1]->sortingOrder > c->sortingOrder; --j) out[j] = out[j - 1];
    out[j] = c;
  }
}

}  // namespace engine
