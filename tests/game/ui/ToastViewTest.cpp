// ToastView on a small template made here: a pool of items, each a text under its own group.
#include "game/ui/ToastView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/RichText.h"
#include "tests/game/GameFixture.h"

namespace {

constexpr engine::Rgba RED{1, 0, 0, 1};

// The helpers read through `view`, so Make has to come first. Item, and the helpers built on it,
// follow the entry's uiToast and must not be called for an index listed in `missing`; Active reads
// only the pool entry itself.
class ToastViewTest : public GameFixture {
 protected:
  /// A view with `items` pool items; `missing` lists items left without their widgets.
  ToastView& Make(int items, std::vector<int> missing = {}) {
    // The builder captures by value, so it keeps its own copies of `items` and `missing` and does
    // not depend on this call's arguments.
    auto blueprint =
        engine::Template::Make<engine::RectTransform>("ToastView", [=](engine::GameObject& root) {
          auto& canvas = root.AddComponent<engine::Canvas>();
          auto& group = root.AddComponent<engine::CanvasGroup>();
          auto& view = root.AddComponent<ToastView>();
          view.canvas = &canvas;
          view.canvasGroup = &group;
          for (int i = 0; i < items; ++i) {
            ToastView::TextData data;
            if (std::find(missing.begin(), missing.end(), i) == missing.end()) {
              auto& item = engine::GameObject::Create<engine::RectTransform>("Toast" + std::to_string(i),
                                                                             &root.GetTransform());
              auto& toast = item.AddComponent<UIToast>();
              toast.rectTransform = static_cast<engine::RectTransform*>(&item.GetTransform());
              toast.canvasGroup = &item.AddComponent<engine::CanvasGroup>();
              toast.uiText = &item.AddComponent<UIText>();
              data.uiToast = &toast;
            }
            // An entry goes in even without widgets, so the pool keeps its length and its indices:
            // Make(2, {0}) gives an entry 0 with no toast and a complete entry 1.
            view.textList.push_back(data);
          }
        });
    view = blueprint->Instantiate().GetComponent<ToastView>();
    // Init resets the items it finds in the list, so it runs once the builder has filled it.
    view->Init();
    return *view;
  }

  UIToast& Item(int i) const { return *view->textList[i].uiToast; }
  std::string Text(int i) const { return Item(i).uiText->text(); }
  engine::Vec2 Position(int i) const { return Item(i).rectTransform->AnchoredPosition(); }
  float Alpha(int i) const { return Item(i).canvasGroup->alpha; }
  bool Active(int i) const { return view->textList[i].active; }

  // The view belongs to the scene, not to the fixture. After a test destroys it, the pointer must
  // not be used until Make sets it again.
  ToastView* view = nullptr;
};

TEST_F(ToastViewTest, InitLeavesEveryItemIdleEmptyAndAtTheStart) {
  Make(2);
  // The colour's opacity of 0.3 and the ten frames of movement leave the item away from its idle
  // state, so the checks below can tell that the second Init reset it.
  view->ShowMessage("hello", RED.WithAlpha(0.3f));
  Frames(10);
  view->Init();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Active(i));
    EXPECT_EQ(Text(i), "");
    EXPECT_EQ(Position(i), (engine::Vec2{0, 100}));
    EXPECT_EQ(Alpha(i), 0);
    EXPECT_EQ(Item(i).uiText->color.a, 1) << "the text's own opacity";
    EXPECT_EQ(view->textList[i].timer, 0);
  }
}

TEST_F(ToastViewTest, AFullPoolDropsTheMessageAndTheFirstIdleItemInListOrderTakesTheNext) {
  Make(3);
  view->ShowMessage("A", RED);
  // 15 frames are half a second at 30 frames a second. The messages are staggered so that A ends
  // first, with B half a second and C a full second behind it.
  Frames(15);
  view->ShowMessage("B", RED);
  Frames(15);
  view->ShowMessage("C", RED);
  view->ShowMessage("D", RED);  // all three are showing
  EXPECT_EQ((std::vector<std::string>{Text(0), Text(1), Text(2)}), (std::vector<std::string>{"A", "B", "C"}));

  // Until A has been up for four seconds; B and C are still showing.
  while (Active(0)) Frames();
  ASSERT_TRUE(Active(1));
  view->ShowMessage("E", RED);
  // The reused item starts over: it had risen and faded out with A, and is back at the start and
  // fully opaque for E.
  EXPECT_EQ(Text(0), "E");
  EXPECT_EQ(Position(0), (engine::Vec2{0, 100}));
  EXPECT_EQ(Alpha(0), 1);

  // All idle: a new message goes to the first item again, not on round the pool.
  while (Active(0) || Active(1) || Active(2)) Frames();
  view->ShowMessage("F", RED);
  EXPECT_EQ(Text(0), "F");
  EXPECT_EQ(Text(1), "B") << "an idle item keeps its last text";
}

TEST_F(ToastViewTest, AMessageRisesAt120UnitsASecondAndFadesOutOverFourSeconds) {
  Make(1);
  view->ShowMessage("up", RED);
  // One frame's step. At 120 units a second an item rises 4 units in it, and at a quarter of its
  // opacity a second it loses 1/120.
  const float dt = 1.0f / 30;
  Frames();
  EXPECT_NEAR(Position(0).y, 104, 1e-4f);
  EXPECT_EQ(Position(0).x, 0);
  EXPECT_EQ(Alpha(0), 1) << "from the age before the frame's step";
  Frames();
  // After two frames the item is two steps old, but the opacity comes from an age of one step: 1 -
  // 1/120.
  EXPECT_NEAR(Alpha(0), 1 - dt * 0.25f, 1e-6f);
  Frames(58);  // two seconds up
  EXPECT_NEAR(Position(0).y, 340, 1e-3f);
  // 60 frames have run, so the opacity comes from the age of 59 steps: 1 - 59/120, which is 0.5 +
  // 1/120. The height has no such lag: 100 + 60 * 4 = 340.
  EXPECT_NEAR(Alpha(0), 0.5f + dt * 0.25f, 1e-5f);

  // The frames already run above: 1 + 1 + 58.
  int frames = 60;
  while (Active(0)) {
    Frames();
    ++frames;
  }
  // Just over four seconds at 30 frames a second, at about (0, 580).
  EXPECT_GE(frames, 120);
  // Four seconds are 120 steps of 1/30, but the summed floats need not land exactly on 4, so one
  // more frame is allowed.
  EXPECT_LE(frames, 121);
  EXPECT_NEAR(Position(0).y, 100 + 4.0f * frames, 1e-2f);
  // The tolerance covers that extra frame: 121 frames end at 100 + 484 = 584, which is 4 above
  // 580.
  EXPECT_NEAR(Position(0).y, 580, 4.01f);
  EXPECT_EQ(Alpha(0), 0);
  Frames(5);
  EXPECT_NEAR(Position(0).y, 100 + 4.0f * frames, 1e-2f) << "an idle item stays where it ended";
}

TEST_F(ToastViewTest, MessagesStandStillWhileTheGameIsPaused) {
  Make(1);
  view->ShowMessage("wait", RED);
  Frames(3);
  engine::Time::SetTimeScale(0);
  Frames();  // the opacity catches up with the age it lags by one frame
  engine::Vec2 at = Position(0);
  float alpha = Alpha(0);
  // Three frames of movement, 100 + 3 * 4; the fourth ran with the time scale at 0 and added
  // nothing.
  EXPECT_NEAR(at.y, 112, 1e-4f);
  Frames(200);
  EXPECT_EQ(Position(0), at);
  EXPECT_EQ(Alpha(0), alpha);
  EXPECT_TRUE(Active(0));
  engine::Time::SetTimeScale(1);
  Frames();
  EXPECT_GT(Position(0).y, at.y);
}

TEST_F(ToastViewTest, TheStarFormIsWhiteWhateverTheColourAndEmptyBelowOneStar) {
  struct Case {
    // One and two digits for the positive form, then zero and a negative number, which both give
    // no text.
    int stars;
    std::string text;
  } cases[] = {{1, "<color=white>+1</color>"}, {12, "<color=white>+12</color>"}, {0, ""}, {-3, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stars);
    Make(1);
    view->ShowMessage(c.stars, RED);
    EXPECT_TRUE(Active(0)) << "it takes an item even with an empty text";
    EXPECT_EQ(Text(0), c.text);
    EXPECT_EQ(Item(0).uiText->color, RED) << "the text's own colour is the one asked for";
    // What is drawn: the tag's white, with the text's opacity.
    for (const engine::TextRun& run : engine::RichText::ToTextRuns(Text(0), Item(0).uiText->color))
      EXPECT_EQ(run.color, engine::Rgba::White());
    // Each case makes its own view, so the old one is destroyed and a frame is run before the next
    // begins.
    engine::Destroy(view->GetGameObject());
    Frames();
  }
}

TEST_F(ToastViewTest, AnEmptyStarMessageStillHoldsItsItemForFourSeconds) {
  Make(1);
  view->ShowMessage(0, RED);
  // Two seconds, half of the item's time. The pool has only this item, so the next message finds
  // none idle and is dropped.
  Frames(60);
  view->ShowMessage("dropped", RED);
  EXPECT_EQ(Text(0), "");
  while (Active(0)) Frames();
  view->ShowMessage("taken", RED);
  EXPECT_EQ(Text(0), "taken");
}

TEST_F(ToastViewTest, AnItemWithoutItsWidgetsDropsTheMessageInsteadOfPassingItOn) {
  // The text form and the star form are separate overloads, and both must treat an entry without
  // widgets the same way.
  for (bool stars : {false, true}) {
    SCOPED_TRACE(stars);
    // Entry 0 has no widgets and entry 1 is complete and idle, so a message that was passed on
    // would show up in entry 1.
    Make(2, {0});
    if (stars) {
      view->ShowMessage(2, RED);
    } else {
      view->ShowMessage("lost", RED);
    }
    EXPECT_FALSE(view->textList[0].active);
    EXPECT_FALSE(Active(1));
    EXPECT_EQ(Text(1), "");
    Frames(3);  // nothing to move, nothing logged
    EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
    engine::Destroy(view->GetGameObject());
    Frames();
  }
}

}  // namespace
