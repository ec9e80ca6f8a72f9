/*
 * Checks when a fade view's cover goes up and down and when the fade callbacks run. The cover is
 * the view's own game object, so its active flag tells both. The fixture makes the view from its
 * template and lowers the cover; the fading tests then start a fade as a task and step frames.
 */
#include "game/ui/FadeView.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Tasks.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UIViewSortOrder.h"
#include "tests/game/GameFixture.h"

namespace {

class FadeViewTest : public GameFixture {
 protected:
  FadeViewTest() {
    RegisterView<FadeView>("FadeView");
    auto blueprint = engine::Resources::Load<engine::Template>("UI/Views/FadeView");
    view = blueprint->Instantiate().GetComponent<FadeView>();
    view->GetGameObject().SetActive(false);  // the cover is down
  }

  bool CoverUp() const { return view->GetGameObject().ActiveSelf(); }

  FadeView* view = nullptr;
};

TEST_F(FadeViewTest, DrawsOnTheFadeLayer) {
  EXPECT_EQ(view->canvas->sortingOrder, static_cast<int>(UIViewSortOrder::FADE_LAYER));
}

TEST_F(FadeViewTest, AFadeOutWhileTheCoverIsUpEndsAtOnceWithoutItsCallback) {
  int first = 0;
  engine::Tasks::Run(view->FadeOut(0.05f, [&] { ++first; }));
  EXPECT_FALSE(CoverUp()) << "the cover comes up a frame later";
  Frames(1);
  ASSERT_TRUE(CoverUp());
  ASSERT_EQ(first, 1);

  int second = 0;
  engine::TaskHandle again = engine::Tasks::Run(view->FadeOut(0.05f, [&] { ++second; }));
  EXPECT_TRUE(again.IsDone()) << "ended in the same frame";
  // The task is already done, so these frames show that its callback is dropped, not merely late.
  Frames(2);
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(CoverUp());
}

TEST_F(FadeViewTest, AFadeInWhenTheCoverIsDownShowsItForOneFrameThenHidesIt) {
  int done = 0;
  // 0.01 s is shorter than one frame, so a single step ends the fade.
  engine::Tasks::Run(view->FadeIn(0.01f, [&] { ++done; }));
  EXPECT_TRUE(CoverUp());
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_FALSE(CoverUp());
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(view->FadeOutFlag());
}

}  // namespace
