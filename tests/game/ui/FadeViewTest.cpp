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

namespace {

// As a scene change out of the boot scene when the next scene enters at once: the change,
// started first, starts the exit's fade-out, then waits for a fade-in, and in the next frame
// the fade-in ends before the fade-out goes on. The cover stayed up over the new scene.
TEST_F(FadeViewTest, AFadeOutThatAFadeInHasEndedMeanwhilePutsNoCoverUp) {
  int outs = 0;
  int ins = 0;
  auto change = [&]() -> engine::Task {
    engine::Tasks::Run(view->FadeOut(0.01f, [&] { ++outs; }));
    auto fadedIn = [&] { ++ins; };
    co_await view->FadeIn(0.05f, fadedIn);
  };
  engine::Tasks::Run(change());
  EXPECT_TRUE(CoverUp()) << "a fade-in shows the cover at once";
  Frames(1);
  EXPECT_EQ(ins, 1);
  EXPECT_EQ(outs, 0) << "the fade-out ended without its callback";
  EXPECT_FALSE(CoverUp());
  EXPECT_FALSE(view->FadeOutFlag());
  Frames(2);
  EXPECT_FALSE(CoverUp());

  // A fade-out after that puts the cover up as ever.
  engine::Tasks::Run(view->FadeOut(0.01f, [&] { ++outs; }));
  Frames(1);
  EXPECT_TRUE(CoverUp());
  EXPECT_EQ(outs, 1);
}

}  // namespace
