/*
 * Combines the settings of the enabled groups on an object and its ancestors into one answer.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
// Starts at the object itself, so its own groups count, and goes on to the root.
template <class F>
void ForEachGroup(const GameObject& g, F f) {
  for (const GameObject* o = &g; o; o = o->ParentObject())
    for (const auto& c : o->Components())
      if (auto* group = ComponentCast<CanvasGroup>(c.get()); group && group->Enabled()) f(*group);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& g) {
  // With no group the result stays 1; groups of 0.5 and 0.4 give 0.2.
  float a = 1;
  ForEachGroup(g, [&](const CanvasGroup& c) { a *= c.alpha; });
  return a;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& g) {
  bool ok = true;
  ForEachGroup(g, [&](const CanvasGroup& c) { ok = ok && c.interactable; });
  return ok;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& g) {
  bool ok = true;
  ForEachGroup(g, [&](const CanvasGroup& c) { ok = ok && c.blocksRaycasts; });
  return ok;
}

}  // namespace engine
