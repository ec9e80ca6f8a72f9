/*
 * Averages two opposite corners for the middle of an element, and judges reach by raycasting and
 * comparing the hit with the target's subtree.
 */
#include "game/ui/UITap.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

engine::Vec2 UITap::CentreOf(const engine::Component& element) {
  engine::Vec3 w[4];
  static_cast<const engine::RectTransform&>(element.GetTransform()).GetWorldCorners(w);
  return {(w[0].x + w[2].x) / 2, (w[0].y + w[2].y) / 2};
}

bool UITap::Reaches(engine::Vec2 p, const engine::GameObject& target) {
  engine::EventSystem* events = engine::Engine::Current().GetSystem<engine::EventSystem>();
  // No event system, or no graphic under the point, counts as not reached.
  engine::Graphic* g = events ? events->Raycast(p) : nullptr;
  return g && (&g->GetGameObject() == &target || g->GetTransform().IsChildOf(&target.GetTransform()));
}
