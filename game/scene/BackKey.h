// BackKey: what the desktop's Esc (a phone's back key) does: in a stage it leaves for the title;
// on the title it closes the view the title opened (stage select, settings, a page), else quits.
#pragma once

class BackKey {
 public:
  BackKey() = delete;

  /// Handles one press.
  static void Press();
};
