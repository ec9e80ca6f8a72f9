// IPointerHandler: the pointer events a component can take; components implement it beside
// Component (a pure interface, so multiple inheritance stays simple).
#pragma once

#include "engine/ui/PointerEventData.h"

namespace engine {

/// Found by the event system on the object under the pointer or its nearest parent that has one.
/// Events go only to handlers that are active and enabled.
class IPointerHandler {
 public:
  virtual ~IPointerHandler() = default;

  /// A pointer went down on this object (the topmost raycast target under it is this or below).
  virtual void OnPointerDown(const PointerEventData&) {}
  /// The pointer that went down here was released, wherever it is now.
  virtual void OnPointerUp(const PointerEventData&) {}
  /// The pointer that went down here first moved off this object (once per press).
  virtual void OnPointerExit(const PointerEventData&) {}
  /// Released over this object (or a child without a handler of its own) after going down here.
  virtual void OnPointerClick(const PointerEventData&) {}

  /// Whether this handler takes the drags of pointers that go down on it or below. A handler
  /// that does not (a button) leaves them to the nearest parent that does (a scroll view).
  virtual bool WantsDrag() const { return true; }
  /// Drag events, once the pointer has moved past the drag threshold, until it is released.
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData&) {}
  virtual void OnEndDrag(const PointerEventData&) {}

  /// Whether this handler takes the wheel over it or below it; the nearest one that does gets it.
  virtual bool WantsScroll() const { return false; }
  /// The wheel turned over this object (`scrollDelta` says how far).
  virtual void OnScroll(const PointerEventData&) {}
};

}  // namespace engine
