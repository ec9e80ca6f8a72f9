// SubmitKey: what the desktop's Enter and Space do: tap the default button of the topmost view
// shown (PLAY on the title, NEXT on a result, a popup's OK), as a finger on it would.
#pragma once

class CustomButton;

class SubmitKey {
 public:
  SubmitKey() = delete;

  /// The pointer id of its taps; no mouse, finger or built-in player uses it.
  static constexpr int POINTER = -2;

  /// The button a press would tap: the default button of the topmost view that is shown (not
  /// see-through) and has one, if that button is active, interactable, shown, and a tap at its
  /// middle would reach it and nothing above it (a fade, an input guard, an ad); else null,
  /// whatever lies below.
  static CustomButton* Target();
  /// Handles one press: a tap on Target(), routed by the event system with the frame's other
  /// pointer events; nothing without one.
  static void Press();
};
