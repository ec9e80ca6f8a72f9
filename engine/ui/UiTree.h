// UiTree: the walk that drawing and pointer routing share: canvases in drawing order, and the
// graphics of each canvas in drawing order with the canvas groups' state over them.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// The canvas groups combined down to one object (see CanvasGroup).
struct UiGroupState {
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

class UiTree {
 public:
  /// Replaces `out` with the active, enabled root canvases (no canvas above them) of the loaded
  /// scenes, in drawing order: by sorting order, equal orders by hierarchy order. A canvas below
  /// another draws as part of it; a disabled canvas hides everything below it.
  static void GetCanvases(std::vector<Canvas*>& out);

  /// Calls `visit(Graphic&, const UiGroupState&)` for each enabled graphic on the active objects
  /// of `canvas`'s tree, in drawing order: depth first, parents before children, a later sibling
  /// over an earlier one, components in the order added. The visit must not change the tree.
  template <class F>
  static void VisitGraphics(const Canvas& canvas, F&& visit);

 private:
  template <class F>
  static void Walk(const GameObject& g, UiGroupState state, F& visit, bool root);
};

template <class F>
void UiTree::VisitGraphics(const Canvas& canvas, F&& visit) {
  const GameObject& g = canvas.GetGameObject();
  UiGroupState state;
  if (const GameObject* parent = g.ParentObject()) {
    state.alpha = CanvasGroup::EffectiveAlpha(*parent);
    state.interactable = CanvasGroup::EffectiveInteractable(*parent);
    state.blocksRaycasts = CanvasGroup::EffectiveBlocksRaycasts(*parent);
  }
  Walk(g, state, visit, true);
}

template <class F>
void UiTree::Walk(const GameObject& g, UiGroupState state, F& visit, bool root) {
  if (!g.ActiveInHierarchy()) return;
  for (const auto& c : g.Components()) {
    if (!root)
      if (auto* nested = ComponentCast<const Canvas>(c.get()); nested && !nested->Enabled()) return;
    if (auto* group = ComponentCast<const CanvasGroup>(c.get()); group && group->Enabled()) {
      state.alpha *= group->alpha;
      state.interactable = state.interactable && group->interactable;
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
  }
  for (const auto& c : g.Components())
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->Enabled())
      visit(*graphic, state);
  for (const Transform* child : g.GetTransform().Children())
    Walk(child->GetGameObject(), state, visit, false);
}

}  // namespace engine
