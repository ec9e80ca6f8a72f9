// GuardInputView: a full-screen view that blocks all pointer input while its object is active.
#pragma once

#include "game/ui/UIView.h"

class GuardInputView : public UIView {
 public:
  /// Opacity 1 or 0, then pointer blocking and interactivity both `flag`.
  void Guard(bool flag);
};
