/*
 * Init replaces all four callbacks together, and each handler passes the event's screen position
 * to its own one. An empty callback drops the event, so handlers may run before Init.
 */
#include "game/ui/InputPanel.h"

void InputPanel::Init(PointerCallback down, PointerCallback drag, PointerCallback up, PointerCallback exit) {
  onDown = std::move(down);
  onDrag = std::move(drag);
  onUp = std::move(up);
  onExit = std::move(exit);
}

void InputPanel::OnPointerDown(const engine::PointerEventData& data) {
  if (onDown) onDown(data.position);
}

void InputPanel::OnPointerUp(const engine::PointerEventData& data) {
  if (onUp) onUp(data.position);
}

void InputPanel::OnPointerExit(const engine::PointerEventData& data) {
  if (onExit) onExit(data.position);
}

void InputPanel::OnDrag(const engine::PointerEventData& data) {
  if (onDrag) onDrag(data.position);
}
