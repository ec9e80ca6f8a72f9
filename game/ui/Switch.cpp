/*
 * Flips a stored state on each accepted push, after running the matching callback, then refreshes
 * the two objects.
 */
#include "game/ui/Switch.h"

#include <memory>
#include <utility>

void Switch::Init(bool on, std::function<void()> onCallback, std::function<void()> offCallback) {
  isOn = on;
  onAction = std::move(onCallback);
  offAction = std::move(offCallback);
  engine::Ref<Switch> self = this;
  button->onClickAction = std::make_shared<ButtonAction>(
      [self] {
        if (Switch* s = self.Get()) s->OnPush();
      },
      ButtonSE::OK, PUSH_INTERVAL);
  ShowState();
}

void Switch::OnPush() {
  if (isOn) {
    // The callback comes before the flip, so code it runs still sees isOn as true.
    if (offAction) offAction();
    isOn = false;
  } else {
    if (onAction) onAction();
    isOn = true;
  }
  ShowState();
}

void Switch::ShowState() {
  onObject->SetActive(isOn);
  offObject->SetActive(!isOn);
}
