/*
 * Builds a rule row from a template made in code and checks which of its widgets show in each
 * mode. MakeItem wires the row's fields inside the template's builder, so they are in place when
 * creation sets the starting look. The tests then drive the row through SetText, ShowAlways and
 * SetCheckMark, and read back the texts' enabled flags, the frame's active flag and the mark's
 * colour.
 */
#include "game/ui/RuleItem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace {

class RuleItemTest : public EngineFixture {
 protected:
  /// A row as a template makes it: the component's fields are set before its creation hook.
  Kestrel::RuleItem& MakeItem() {
    auto blueprint = engine::Template::Make<engine::RectTransform>("Rule", [](engine::GameObject& root) {
      auto& item = root.AddComponent<Kestrel::RuleItem>();
      auto& frame = engine::GameObject::Create<engine::RectTransform>("Frame", &root.GetTransform());
      item.checkFrame = &frame.AddComponent<engine::Image>();
      // The mark is a child of the frame, so switching the frame's object off takes the mark with
      // it.
      auto& check = engine::GameObject::Create<engine::RectTransform>("Check", &frame.GetTransform());
      item.checkImage = &check.AddComponent<engine::Image>();
      // White is neither of the two colours the tests expect, so a grey mark on a new item proves
      // that creation set it.
      item.checkImage->color = engine::Rgba::White();
      auto& text = engine::GameObject::Create<engine::RectTransform>("Text", &root.GetTransform());
      item.ruleText = &text.AddComponent<UIText>();
      item.ruleText->SetEnabled(false);  // the template's own state is overridden on creation
      auto& full = engine::GameObject::Create<engine::RectTransform>("Full", &root.GetTransform());
      item.ruleFullText = &full.AddComponent<UIText>();
    });
    return *blueprint->Instantiate().GetComponent<Kestrel::RuleItem>();
  }
};

TEST_F(RuleItemTest, ANewItemShowsTheRuleTextWithTheFrameAndAGreyMark) {
  Kestrel::RuleItem& item = MakeItem();
  EXPECT_TRUE(item.ruleText->Enabled());
  EXPECT_FALSE(item.ruleFullText->Enabled());
  EXPECT_TRUE(item.checkFrame->GetGameObject().ActiveSelf());
  EXPECT_EQ(item.checkImage->color, engine::Rgba(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(RuleItemTest, TheAlwaysModeShowsTheFullTextAloneAndTheMarkTurnsGreen) {
  Kestrel::RuleItem& item = MakeItem();
  // One call fills both texts, so a later change of mode needs no second SetText.
  item.SetText("Drop 3 red balls");
  EXPECT_EQ(item.ruleText->text(), "Drop 3 red balls");
  EXPECT_EQ(item.ruleFullText->text(), "Drop 3 red balls");
  item.ShowAlways(true);
  EXPECT_FALSE(item.ruleText->Enabled());
  EXPECT_TRUE(item.ruleFullText->Enabled());
  EXPECT_FALSE(item.checkFrame->GetGameObject().ActiveSelf());
  item.ShowAlways(false);
  EXPECT_TRUE(item.checkFrame->GetGameObject().ActiveSelf());
  item.SetCheckMark(true);
  EXPECT_EQ(item.checkImage->color, engine::Rgba(0.3f, 0.8f, 0.3f, 1));
  item.SetCheckMark(false);
  EXPECT_EQ(item.checkImage->color, engine::Rgba(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
