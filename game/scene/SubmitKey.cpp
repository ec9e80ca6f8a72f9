/*
 * Turns a key press into a pointer tap: each press searches the canvases afresh, and the point
 * tested during the search is the one the events are then sent to.
 */
#include "game/scene/SubmitKey.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiTree.h"
#include "game/ui/CustomButton.h"
#include "game/ui/UITap.h"
#include "game/ui/UIView.h"

CustomButton* SubmitKey::Target() {
  std::vector<engine::Canvas*> canvases;
  engine::UiTree::GetCanvases(canvases);
  // Drawing order: the last canvas is the topmost.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    const engine::GameObject& root = (*it)->GetGameObject();
    const UIView* view = root.GetComponent<UIView>();
    // A view without a default button is passed over even when it covers the screen; the reach
    // test below keeps the tap from going through it.
    if (!view || !view->DefaultButton() || !(engine::CanvasGroup::EffectiveAlpha(root) > 0)) continue;
    CustomButton* button = view->DefaultButton();
    const engine::GameObject& object = button->GetGameObject();
    const bool pressable = button->IsActiveAndEnabled() && button->IsInteractable() &&
                           engine::CanvasGroup::EffectiveAlpha(object) > 0 &&
                           UITap::Reaches(UITap::CentreOf(*button), object);
    // Returning null here, not continuing, keeps a disabled popup button from handing the key to a
    // view beneath.
    return pressable ? button : nullptr;
  }
  return nullptr;
}

void SubmitKey::Press() {
  CustomButton* button = Target();
  engine::EventSystem* events = engine::Engine::Current().GetSystem<engine::EventSystem>();
  if (!button || !events) return;
  const engine::Vec2 at = UITap::CentreOf(*button);
  // Down comes first, and both share one pointer id and point, so they pair as a single tap.
  events->Submit({engine::PointerEvent::Type::Down, POINTER, at});
  events->Submit({engine::PointerEvent::Type::Up, POINTER, at});
}
