/*
 * Debounces a button's presses and pairs them with sounds. An accepted press plays the button's
 * own sound and runs the action, or plays only the inactive sound when the button is not
 * interactive.
 */
#include "game/ui/ButtonAction.h"

#include <utility>

#include "engine/core/Time.h"
#include "game/sound/SoundManager.h"

ButtonAction::ButtonAction(std::function<void()> action, ButtonSE se, float interval)
    : buttonSE(se), interval(interval), onAction(std::move(action)) {}

void ButtonAction::OnAction(bool interactive) {
  if (!onAction) return;
  // Pauses and the time scale must not stretch or shrink the debounce: real time only.
  const float now = static_cast<float>(engine::Time::Realtime());
  // With an interval of 0.5 and the last accepted press at 10, presses up to and including 10.5
  // are dropped; dropped presses do not prolong the wait.
  if (prevActionTime + interval >= now) return;
  if (interactive) {
    Play(buttonSE);
    onAction();
  } else {
    Play(ButtonSE::Inactive);
  }
  prevActionTime = now;
}

std::string_view ButtonAction::SoundName(ButtonSE se) {
  switch (se) {
    case ButtonSE::OK:
      return "Decide";
    case ButtonSE::Cancel:
      return "Cancel";
    case ButtonSE::Inactive:
      return "Inactive";
    default:
      return {};
  }
}

void ButtonAction::Play(ButtonSE se) {
  std::string_view name = SoundName(se);
  if (!name.empty()) SoundManager::Instance()->Play(name);
}
