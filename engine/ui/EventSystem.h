// EventSystem: routes pointer events from the platform to the UI's pointer handlers.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class IPointerHandler;

/// The app adds one to the engine. Each pointer is routed on its own: down goes to the handler
/// under it, its drags and its up to the handler that got the down (wherever the pointer is),
/// exit once when it first moves off that object, click on release over it. The wheel goes to
/// the nearest handler that wants it under the point where it turned.
class EventSystem : public EngineSystem {
 public:
  /// Pixels a pressed pointer must move from where it went down before drags begin, so that a
  /// shaky tap stays a tap.
  float dragThreshold = 10;

  /// Queues an event; queued events are routed in order at the next OnInput (step 1 of a frame).
  void Submit(const PointerEvent& event);
  /// Routes one event now (the queue's events go through here).
  void Process(const PointerEvent& event);
  void OnInput() override;

  /// The topmost raycast target under a screen point: canvases by sorting order (higher first),
  /// then hierarchy order (later on top); graphics under a group that does not block raycasts,
  /// on inactive objects or disabled are skipped; opacity does not matter. Null over nothing.
  Graphic* Raycast(Vec2 screenPoint);
  /// Whether that pointer is held down.
  bool IsPressed(int pointerId) const;
  /// Pointers held down now: each has an entry from its down to its release, and no other.
  std::size_t PressedCount() const { return pointers_.size(); }

 private:
  struct Pointer {
    int id = 0;
    bool pressed = false;
    bool exited = false;
    bool dragging = false;
    bool eligibleForClick = false;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;
    Ref<Component> press;  ///< got the down
    Ref<Component> drag;   ///< takes the drags
  };

  /// The entry of a pressed pointer, or null.
  Pointer* Find(int pointerId);
  Pointer& Add(int pointerId);
  /// Drops the entries of the pointers released while events were routed.
  void DropReleased();
  PointerEventData Data(const Pointer& p) const;
  void Moved(Pointer& p);
  void Release(Pointer& p, bool allowClick);
  enum class Wanting { Any, Drags, Scrolls };
  /// The nearest active, enabled handler on `g` or above it that wants what is asked, or null.
  static Component* FindHandler(GameObject* g, Wanting wanting);
  GameObject* HitObject(Vec2 screenPoint);
  template <class F>
  void Deliver(const Ref<Component>& target, F&& call);

  std::vector<PointerEvent> queue_;
  std::vector<PointerEvent> processing_;
  // Pressed pointers by id: a replay may name any number of ids, so each is found at once and
  // goes when released. Nodes keep their place when others come and go, so a pointer being
  // routed stays put; released ones are kept for the next presses, which then allocate nothing.
  using PointerMap = std::unordered_map<int, Pointer>;
  PointerMap pointers_;
  std::vector<PointerMap::node_type> spare_;
  std::vector<int> released_;  // released while routing, dropped once no event is being routed
  int routing_ = 0;
  std::vector<Canvas*> canvases_;
};

}  // namespace engine
