// ButtonAction: what one tap on a button does: a callback, a sound and a debounce interval on
// the unscaled real-time clock.
#pragma once

#include <functional>
#include <string_view>

#include "game/ui/ButtonSE.h"

class ButtonAction {
 public:
  /// Seconds a handled tap keeps the next one out, unless another interval is given.
  static constexpr float DEFAULT_INTERVAL = 0.5f;

  ButtonSE buttonSE = ButtonSE::OK;   ///< sound of an accepted tap on an interactable button
  float interval = DEFAULT_INTERVAL;  ///< seconds
  /// Real-time clock reading (seconds) of the last handled tap; 0 at creation, so a fresh action
  /// also ignores taps while the clock reads no more than `interval`.
  float prevActionTime = 0;
  std::function<void()> onAction;  ///< may be empty: then taps do nothing at all

  explicit ButtonAction(std::function<void()> action, ButtonSE se = ButtonSE::OK,
                        float interval = DEFAULT_INTERVAL);

  /// Handles one tap. Within `interval` of the last handled tap (inclusive) it is ignored in
  /// silence; otherwise an interactable tap plays `buttonSE` and runs `onAction`, and a tap on a
  /// button that is not interactable plays "Inactive" and runs nothing. Both start a new interval.
  /// The caller keeps the action alive through the call (CustomButton holds a copy of its
  /// pointer), since `onAction` may replace the button's action.
  void OnAction(bool interactive);
  void SetSE(ButtonSE se) { buttonSE = se; }

  /// The clip name a sound plays, or empty for the silent ones.
  static std::string_view SoundName(ButtonSE se);

 private:
  static void Play(ButtonSE se);
};
