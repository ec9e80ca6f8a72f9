// RuleItem: a list row showing one rule with a check mark, or the rule's full text alone.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "game/ui/UIText.h"

namespace Kestrel {

class RuleItem : public engine::Component {
 public:
  /// The check mark's colour while off (grey) and on (green).
  static constexpr engine::Rgba NONE_COLOR{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Rgba CHECK_COLOR{0.3f, 0.8f, 0.3f, 1};

  engine::Ref<engine::Image> checkFrame;  ///< set in the template
  engine::Ref<engine::Image> checkImage;  ///< set in the template
  engine::Ref<UIText> ruleText;           ///< the normal mode's text; set in the template
  engine::Ref<UIText> ruleFullText;       ///< the always mode's text; set in the template

  void SetCheckMark(bool flag);
  /// True: the full text alone; false: the normal text beside the check frame.
  void ShowAlways(bool flag);
  /// Both texts.
  void SetText(const std::string& desc);

  /// Mark off, normal mode.
  void OnCreated() override;
};

}  // namespace Kestrel
