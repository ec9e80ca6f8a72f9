// UIText: every caption and value of the views: the engine's rich text, with the id of the text
// table entry it stands for.
#pragma once

#include <string>

#include "engine/ui/Text.h"

class UIText : public engine::Text {
 public:
  /// Set in the template; no code reads it (there is no text table yet).
  std::string masterTextId;
};
