// BackKey: what the desktop's Esc (a phone's back key) does: in a stage it leaves for the title,
// anywhere else it quits.
#pragma once

class BackKey {
 public:
  BackKey() = delete;

  /// Handles one press.
  static void Press();
};
