// LoadingView and its spinner on a small template made here, stepped at 30 frames a second: each
// wait, fade and dot step of 0.1 s takes three frames.
#include "game/ui/LoadingView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "game/ui/UIViewSortOrder.h"
#include "tests/game/GameFixture.h"

namespace {

/// What the spinner shows in one frame.
struct Look {
  float alpha;
  bool blocks;
  int head;  ///< the dot in the head's colour and size, -1 for none
  int tail;  ///< the dot in the tail's colour and size, -1 for none
  bool operator==(const Look&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Look& l) {
  return os << "{" << l.alpha << ", " << l.blocks << ", " << l.head << ", " << l.tail << "}";
}

class LoadingViewTest : public GameFixture {
 protected:
  LoadingViewTest() {
    auto blueprint =
        engine::Template::Make<engine::RectTransform>("LoadingView", [](engine::GameObject& root) {
          auto& canvas = root.AddComponent<engine::Canvas>();
          canvas.sortingOrder = 5;  // the view puts itself on its layer whatever the template says
          auto& group = root.AddComponent<engine::CanvasGroup>();
          auto& view = root.AddComponent<LoadingView>();
          view.canvas = &canvas;
          view.canvasGroup = &group;
          auto& spinnerObject =
              engine::GameObject::Create<engine::RectTransform>("Spinner", &root.GetTransform());
          auto& spinnerGroup = spinnerObject.AddComponent<engine::CanvasGroup>();
          spinnerGroup.alpha = 0;
          auto& spinner = spinnerObject.AddComponent<LoadingSpinner>();
          spinner.canvasGroup = &spinnerGroup;
          engine::Ref<engine::Image>* dots[] = {&spinner.image0, &spinner.image1, &spinner.image2,
                                                &spinner.image3, &spinner.image4, &spinner.image5,
                                                &spinner.image6, &spinner.image7};
          for (int i = 0; i < 8; ++i) {
            auto& dot = engine::GameObject::Create<engine::RectTransform>("Dot" + std::to_string(i),
                                                                          &spinnerObject.GetTransform());
            *dots[i] = &dot.AddComponent<engine::Image>();
          }
          view.loadingSpinner = &spinner;
        });
    view = blueprint->Instantiate().GetComponent<LoadingView>();
    spinner = &*view->loadingSpinner;
  }

  /// Which dot shows `color` at `scale` (and that only one does), or -1.
  int DotIn(engine::Rgba color, float scale) const {
    int found = -1;
    for (int i = 0; i < 8; ++i) {
      const engine::Image& dot = *spinner->imageList[i];
      if (dot.color == color && dot.GetTransform().LocalScale() == engine::Vec3{scale, scale, scale}) {
        EXPECT_EQ(found, -1) << "two dots look alike";
        found = i;
      }
    }
    return found;
  }
  Look Now() const {
    return {spinner->canvasGroup->alpha, spinner->canvasGroup->blocksRaycasts,
            DotIn(spinner->activeColor, 1.4f), DotIn(spinner->midColor, 1.25f)};
  }
  /// The looks of the next `n` frames.
  std::vector<Look> Trace(int n) {
    std::vector<Look> out;
    for (int i = 0; i < n; ++i) {
      Frames();
      out.push_back(Now());
    }
    return out;
  }
  /// Every dot at rest: the resting colour, unscaled.
  bool AllAtRest() const {
    for (const auto& dot : spinner->imageList)
      if (!(dot->color == spinner->inactiveColor) ||
          !(dot->GetTransform().LocalScale() == engine::Vec3{1, 1, 1}))
        return false;
    return true;
  }

  LoadingView* view = nullptr;
  LoadingSpinner* spinner = nullptr;
};

constexpr float THIRD = 1.0f / 3;

TEST_F(LoadingViewTest, DrawsAboveTheFadeCover) {
  EXPECT_EQ(view->canvas->sortingOrder, static_cast<int>(UIViewSortOrder::LOADING_LAYER));
  EXPECT_GT(view->canvas->sortingOrder, static_cast<int>(UIViewSortOrder::FADE_LAYER));
  EXPECT_EQ(spinner->imageList.size(), 8u);
}

TEST_F(LoadingViewTest, PlayWaitsFadesInThenCirclesOneDotPerTenthOfASecond) {
  view->Play();
  EXPECT_TRUE(spinner->isPlay);
  EXPECT_EQ(Now(), (Look{0, true, -1, -1})) << "hidden and blocking input at once";
  EXPECT_FALSE(spinner->canvasGroup->interactable);
  EXPECT_TRUE(AllAtRest());
  std::vector<Look> trace = Trace(15);
  // Fade-in values are 1 - t / 0.1 for t = 0.1, 0.0667, 0.0333: compare them loosely.
  for (Look& l : trace) l.alpha = std::round(l.alpha * 3) / 3;
  const std::vector<Look> expected = {
      {0, true, -1, -1}, {0, true, -1, -1},                                 // the 0.1 s wait
      {0, true, -1, -1}, {THIRD, true, -1, -1}, {2 * THIRD, true, -1, -1},  // the fade-in
      {1, false, 0, 7},  {1, false, 0, 7},      {1, false, 0, 7},           // the head's tail wraps
      {1, false, 1, 0},  {1, false, 1, 0},      {1, false, 1, 0},          {1, false, 2, 1},
      {1, false, 2, 1},  {1, false, 2, 1},      {1, false, 3, 2},
  };
  EXPECT_EQ(trace, expected);
  EXPECT_FALSE(spinner->canvasGroup->interactable);

  // Round the ring: after dot 7 the head is dot 0 again, with 7 as its tail.
  EXPECT_EQ(Trace(15).back(), (Look{1, false, 0, 7}));
}

TEST_F(LoadingViewTest, PlayWhilePlayingDoesNothing) {
  view->Play();
  Trace(8);
  const Look before = Now();
  ASSERT_EQ(before.alpha, 1);
  view->Play();
  EXPECT_EQ(Now(), before) << "not hidden again, not blocking again";
  // The ring goes on as if the second call had not been made.
  const std::vector<Look> expected = {
      {1, false, 1, 0}, {1, false, 1, 0}, {1, false, 1, 0}, {1, false, 2, 1}, {1, false, 2, 1},
  };
  EXPECT_EQ(Trace(5), expected);
}

TEST_F(LoadingViewTest, StopFinishesTheStepUnderWayThenFadesOutAndEndsHidden) {
  view->Play();
  Trace(7);  // one frame into the first step: head 0
  view->Stop();
  EXPECT_FALSE(spinner->isPlay);
  std::vector<Look> trace = Trace(6);
  for (Look& l : trace) l.alpha = std::round(l.alpha * 3) / 3;
  const std::vector<Look> expected = {
      {1, false, 0, 7},    // the step completes
      {1, false, -1, -1},  // head and tail reset; the fade-out starts from 1
      {2 * THIRD, false, -1, -1}, {THIRD, false, -1, -1},
      {0, false, -1, -1},  // hidden, letting input through
      {0, false, -1, -1},
  };
  EXPECT_EQ(trace, expected);
  EXPECT_TRUE(AllAtRest());
  EXPECT_FALSE(spinner->canvasGroup->interactable);
  EXPECT_EQ(Trace(10).back(), (Look{0, false, -1, -1})) << "and stays so";
  EXPECT_FALSE(spinner->isPlay);
}

TEST_F(LoadingViewTest, StopDuringTheWaitFadesInAndStraightOut) {
  view->Play();
  Frames();
  view->ForceStop();
  std::vector<Look> trace = Trace(10);
  for (Look& l : trace) l.alpha = std::round(l.alpha * 3) / 3;
  EXPECT_EQ(trace[4], (Look{1, false, -1, -1})) << "faded in, no dot lit";
  EXPECT_EQ(trace.back(), (Look{0, false, -1, -1}));
  EXPECT_TRUE(AllAtRest());
}

TEST_F(LoadingViewTest, PlayDuringTheFadeOutOfAStopStartsOverOnceTheFadeHasEnded) {
  view->Play();
  Trace(8);
  view->Stop();
  Trace(2);  // the step has ended; the fade-out is under way
  ASSERT_LT(spinner->canvasGroup->alpha, 1);
  view->Play();
  EXPECT_TRUE(spinner->isPlay);
  std::vector<Look> trace = Trace(12);
  for (Look& l : trace) l.alpha = std::round(l.alpha * 3) / 3;
  const std::vector<Look> expected = {
      {THIRD, false, -1, -1},  // the stop's fade-out goes on to its end
      {0, true, -1, -1},      {0, true, -1, -1},         {0, true, -1, -1},
      {0, true, -1, -1},                                                    // then the wait
      {THIRD, true, -1, -1},  {2 * THIRD, true, -1, -1},                    // the fade-in
      {1, false, 0, 7},       {1, false, 0, 7},          {1, false, 0, 7},  // from dot 0
      {1, false, 1, 0},       {1, false, 1, 0},
  };
  EXPECT_EQ(trace, expected);
}

TEST_F(LoadingViewTest, PlayRightAfterAStopInTheSameStepCarriesOnWithoutFading) {
  view->Play();
  Trace(7);
  view->Stop();
  view->Play();
  std::vector<Look> trace = Trace(6);
  const std::vector<Look> expected = {
      {1, false, 0, 7}, {1, false, 1, 0}, {1, false, 1, 0},
      {1, false, 1, 0}, {1, false, 2, 1}, {1, false, 2, 1},
  };
  EXPECT_EQ(trace, expected);
}

TEST_F(LoadingViewTest, ASpinnerHiddenMidRunCanBePlayedAgainWhenShown) {
  view->Play();
  Trace(8);
  spinner->GetGameObject().SetActive(false);
  EXPECT_FALSE(spinner->isPlay);
  EXPECT_EQ(spinner->canvasGroup->alpha, 0);
  EXPECT_FALSE(spinner->canvasGroup->blocksRaycasts);
  spinner->GetGameObject().SetActive(true);
  view->Play();
  std::vector<Look> trace = Trace(7);
  EXPECT_EQ(trace.back(), (Look{1, false, 0, 7})) << "the ring starts again from dot 0";
}

}  // namespace
