// BackKey: what the desktop's Esc (a phone's back key) does: in a stage it asks whether to leave
// for the title (again: stays); on the title it closes the view the title opened, else quits.
#pragma once

class BackKey {
 public:
  BackKey() = delete;

  /// Handles one press.
  static void Press();
};
