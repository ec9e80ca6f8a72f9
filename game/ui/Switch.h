// Switch: an on/off toggle made of one button and two objects, one shown while on and one while
// off.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/CustomButton.h"

class Switch : public engine::Component {
 public:
  /// Seconds between accepted pushes (shorter than a view button's).
  static constexpr float PUSH_INTERVAL = 0.3f;

  engine::Ref<CustomButton> button;           ///< set in the template
  engine::Ref<engine::GameObject> onObject;   ///< set in the template; active while on
  engine::Ref<engine::GameObject> offObject;  ///< set in the template; active while off
  bool isOn = false;
  std::function<void()> onAction;   ///< run when a push turns it on; may be empty
  std::function<void()> offAction;  ///< run when a push turns it off; may be empty

  /// Sets the state and both callbacks (running neither), gives the button its action and shows
  /// the state.
  void Init(bool isOn, std::function<void()> on, std::function<void()> off);

 private:
  void OnPush();
  void ShowState();
};
