// ButtonSE: the sound a button's action plays; the value picks a named sound of the clip list.
#pragma once

#include <cstdint>

enum class ButtonSE : std::int32_t {
  None = 0,      ///< silent
  OK = 1,        ///< "Decide": every confirming button
  Cancel = 2,    ///< "Cancel": a popup's cancel button
  Slide = 3,     ///< silent
  Inactive = 4,  ///< "Inactive": any tap on a button that is not interactable
  Close = 5,     ///< silent
  Whistle = 6,   ///< silent
};
