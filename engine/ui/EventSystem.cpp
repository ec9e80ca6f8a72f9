#include "engine/ui/EventSystem.h"

#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/UiTree.h"

namespace engine {

void EventSystem::Submit(const PointerEvent& event) { queue_.push_back(event); }

void EventSystem::OnInput() {
  // Swapped out first: events a handler submits wait for the next frame.
  processing_.swap(queue_);
  for (const PointerEvent& e : processing_) Process(e);
  // Must be empty before the next swap, or these events would go back into the queue.
  processing_.clear();
}

Graphic* EventSystem::Raycast(Vec2 p) {
  UiTree::GetCanvases(canvases_);
  // Walking backwards relies on GetCanvases listing the lowest canvas first.
  for (auto it = canvases_.rbegin(); it != canvases_.rend(); ++it) {
    Graphic* hit = nullptr;
    // Drawing order: the last graphic that contains the point is the topmost.
    UiTree::VisitGraphics(**it, [&](Graphic& g, const UiGroupState& state) {
      if (g.raycastTarget && state.blocksRaycasts && g.Raycast(p)) hit = &g;
    });
    if (hit) return hit;
  }
  return nullptr;
}

bool EventSystem::IsPressed(int pointerId) const {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && it->second.pressed;
}

GameObject* EventSystem::HitObject(Vec2 p) {
  Graphic* g = Raycast(p);
  return g ? &g->GetGameObject() : nullptr;
}

// Climbing lets a press on a label reach the button that holds it. If one object has several
// fitting handlers, the first in component order wins; a null `g` gives null.
Component* EventSystem::FindHandler(GameObject* g, Wanting wanting) {
  for (; g; g = g->ParentObject())
    for (const auto& c : g->Components())
      if (auto* h = dynamic_cast<IPointerHandler*>(c.get());
          h && c->IsActiveAndEnabled() && (wanting != Wanting::Drags || h->WantsDrag()) &&
          (wanting != Wanting::Scrolls || h->WantsScroll()))
        return c.get();
  return nullptr;
}

template <class F>
void EventSystem::Deliver(const Ref<Component>& target, F&& call) {
  Component* c = target.Get();
  if (!c || !c->IsActiveAndEnabled()) return;
  auto* h = dynamic_cast<IPointerHandler*>(c);
  if (!h) return;
  // A failing handler is logged like a failing hook; the other events still go out.
  Failure::Guard(c->Name(), [&] { call(*h); });
}

namespace {
// Spare entries kept: more than fingers on a screen, fewer than a replay may press at once.
constexpr std::size_t SPARE_POINTERS = 16;
}  // namespace

EventSystem::Pointer* EventSystem::Find(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it == pointers_.end() ? nullptr : &it->second;
}

EventSystem::Pointer& EventSystem::Add(int pointerId) {
  Pointer* p = nullptr;
  if (spare_.empty()) {
    p = &pointers_.try_emplace(pointerId).first->second;
  } else {
    PointerMap::node_type node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = pointerId;
    node.mapped() = Pointer{};
    p = &pointers_.insert(std::move(node)).position->second;
  }
  p->id = pointerId;
  return *p;
}

void EventSystem::DropReleased() {
  for (int id : released_) {
    auto it = pointers_.find(id);
    if (it == pointers_.end() || it->second.pressed) continue;  // pressed again meanwhile
    PointerMap::node_type node = pointers_.extract(it);
    if (spare_.size() < SPARE_POINTERS) spare_.push_back(std::move(node));
  }
  released_.clear();
}

PointerEventData EventSystem::Data(const Pointer& p) const {
  return {p.id, p.position, p.delta, p.pressPosition, p.dragging};
}

void EventSystem::Process(const PointerEvent& e) {
  if (e.type == PointerEvent::Type::Scroll) {
    // Apart from the pointer's press: a wheel turned in the middle of a drag leaves it as it is.
    PointerEventData data{e.pointerId, e.position, {}, e.position, false, e.scrollDelta};
    Ref<Component> target = FindHandler(HitObject(e.position), Wanting::Scrolls);
    Deliver(target, [&](IPointerHandler& h) { h.OnScroll(data); });
    return;
  }
  // A pointer that is not pressed (a mouse moving over the window) has nothing to route: what
  // it did is forgotten at its next down.
  Pointer* found = Find(e.pointerId);
  if (!found && e.type != PointerEvent::Type::Down) return;
  Pointer& p = found ? *found : Add(e.pointerId);
  ++routing_;
  switch (e.type) {
    case PointerEvent::Type::Down: {
      if (p.pressed) Release(p, false);  // the up of the last press never came
      p.delta = {};
      p.position = p.pressPosition = e.position;
      GameObject* hit = HitObject(e.position);
      p.pressed = true;
      p.exited = false;
      p.dragging = false;
      p.eligibleForClick = true;
      p.press = FindHandler(hit, Wanting::Any);
      p.drag = FindHandler(hit, Wanting::Drags);
      PointerEventData data = Data(p);
      Deliver(p.press, [&](IPointerHandler& h) { h.OnPointerDown(data); });
      break;
    }
    case PointerEvent::Type::Move:
      p.delta = e.position - p.position;
      p.position = e.position;
      if (p.pressed) Moved(p);
      break;
    case PointerEvent::Type::Up:
    case PointerEvent::Type::Exit:
      if (!p.pressed) break;
      // A release away from the last reported place moves there first (exit, drag).
      if (e.position != p.position) {
        p.delta = e.position - p.position;
        p.position = e.position;
        Moved(p);
      }
      Release(p, e.type == PointerEvent::Type::Up);
      break;
    case PointerEvent::Type::Scroll:
      break;  // routed above
  }
  --routing_;
  // A handler may route events itself: entries go only once no event is being routed.
  if (!p.pressed) released_.push_back(p.id);
  if (routing_ == 0 && !released_.empty()) DropReleased();
}

void EventSystem::Moved(Pointer& p) {
  if (!p.exited && p.press.Get()) {
    GameObject* hit = HitObject(p.position);
    const Transform& pressed = p.press.Get()->GetTransform();
    // A hit on a child of the pressed object still counts as being on it.
    if (!hit || (&hit->GetTransform() != &pressed && !hit->GetTransform().IsChildOf(&pressed))) {
      // Stops a second exit in this press. The click stays possible: coming back before the
      // release can still click.
      p.exited = true;
      PointerEventData data = Data(p);
      Deliver(p.press, [&](IPointerHandler& h) { h.OnPointerExit(data); });
    }
  }
  if (!p.drag.Get()) return;
  if (!p.dragging) {
    Vec2 moved = p.position - p.pressPosition;
    // Compares squares to save a root: with a threshold of 10, a move of (6, 8) gives 100 and
    // starts the drag, while (6, 7) gives 85 and waits.
    if (moved.x * moved.x + moved.y * moved.y < dragThreshold * dragThreshold) return;
    p.dragging = true;
    // When one handler holds both, its press goes on, so it can get a click as well as the end of
    // the drag.
    if (!(p.drag == p.press)) {
      // The drag belongs to a parent (a scroll view): the press under it ends without a click.
      PointerEventData data = Data(p);
      Deliver(p.press, [&](IPointerHandler& h) { h.OnPointerUp(data); });
      p.press.Reset();
      p.eligibleForClick = false;
    }
    PointerEventData data = Data(p);
    Deliver(p.drag, [&](IPointerHandler& h) { h.OnBeginDrag(data); });
  }
  // Built after `dragging` is set; the move that begins a drag also sends its first OnDrag.
  PointerEventData data = Data(p);
  Deliver(p.drag, [&](IPointerHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(Pointer& p, bool allowClick) {
  // Copies what the later calls need, so the record is already reset when the up, click and
  // end-drag handlers run. A handler that asks IsPressed there sees the pointer as released.
  PointerEventData data = Data(p);
  Ref<Component> press = p.press;
  Ref<Component> drag = p.drag;
  bool dragging = p.dragging;
  bool click = allowClick && p.eligibleForClick;
  // A cancelled press that never left its object gets its exit now, ahead of the up.
  if (!allowClick && !p.exited) Deliver(press, [&](IPointerHandler& h) { h.OnPointerExit(data); });
  p.pressed = false;
  p.exited = false;
  p.dragging = false;
  p.eligibleForClick = false;
  p.press.Reset();
  p.drag.Reset();

  Deliver(press, [&](IPointerHandler& h) { h.OnPointerUp(data); });
  // Hit-tested after the up, so changes made by that handler count. Comparing handlers, not hit
  // objects, lets a press on a button's label and a release on its background make a click.
  if (click && press.Get() && FindHandler(HitObject(data.position), Wanting::Any) == press.Get())
    Deliver(press, [&](IPointerHandler& h) { h.OnPointerClick(data); });
  if (dragging) Deliver(drag, [&](IPointerHandler& h) { h.OnEndDrag(data); });
}

}  // namespace engine
