/*
 * Adds up the active children's widths and gaps, then places them in a second pass that must skip
 * the same children to stay centred.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalLayoutGroup::Arrange() {
  const auto& children = GetTransform().Children();
  float total = 0;
  int count = 0;
  for (const Transform* c : children) {
    auto* rect = dynamic_cast<const RectTransform*>(c);
    if (!rect || !c->GetGameObject().ActiveSelf()) continue;
    total += rect->Size().x;
    ++count;
  }
  if (count == 0) return;
  total += spacing * static_cast<float>(count - 1);
  // Widths 100 and 50 with spacing 10 total 160: the row starts at -80 and the second child at 30.
  float left = -total / 2;
  for (Transform* c : children) {
    auto* rect = dynamic_cast<RectTransform*>(c);
    if (!rect || !c->GetGameObject().ActiveSelf()) continue;
    const float width = rect->Size().x;
    const Vec2 now = rect->AnchoredPosition();
    // The anchored position is that of the pivot, so a pivot of 0.5 puts that first child at -30.
    const float x = left + rect->Pivot().x * width;
    // Only on change: moving a transform marks it (and its children) changed.
    if (now.x != x) rect->SetAnchoredPosition({x, now.y});
    left += width + spacing;
  }
}

}  // namespace engine
