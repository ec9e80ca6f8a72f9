/*
 * Drives a rule row whose mark is told by colour and whose two texts take turns.
 */
#include "game/ui/RuleItem.h"

#include "engine/core/GameObject.h"

namespace Kestrel {

void RuleItem::OnCreated() {
  SetCheckMark(false);
  ShowAlways(false);
}

void RuleItem::SetCheckMark(bool flag) { checkImage->color = flag ? CHECK_COLOR : NONE_COLOR; }

void RuleItem::ShowAlways(bool flag) {
  checkFrame->GetGameObject().SetActive(!flag);
  ruleFullText->SetEnabled(flag);
  ruleText->SetEnabled(!flag);
}

void RuleItem::SetText(const std::string& desc) {
  // Both get it, so ShowAlways can switch later without the text being set again.
  ruleText->SetText(desc);
  ruleFullText->SetText(desc);
}

}  // namespace Kestrel
