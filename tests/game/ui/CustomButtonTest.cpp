#include "game/ui/CustomButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/ui/ButtonFixture.h"

namespace {

// 100 frames a second: the 0.1 s animation takes 10 frames, and frames 3, 6 and 9 fall on
// u = 0.3, 0.6, 0.9, where the elastic ease-out (amplitude 1.70158, period 0.3 of the duration)
// passes exactly 1 - 2^(-10 u): 0.875, 0.984375, 0.998046875. Frame 1 (u = 0.1) is its first
// overshoot, 1.8461398 (reference values of the curve, worked out apart from the code).
constexpr int FPS = 100;
constexpr float AT_U01 = 1.8461398f;
constexpr float AT_U03 = 0.875f;
constexpr float AT_U06 = 0.984375f;
constexpr float AT_U09 = 0.998046875f;
constexpr float EPS = 2e-5f;

class CustomButtonTest : public ButtonFixture {
 protected:
  CustomButtonTest() {
    engine::Time::SetTargetFrameRate(FPS);
    button = &MakeButton("Play", 100, 100, 200, 100);
  }

  engine::Vec3 Scale() const { return button->GetTransform().LocalScale(); }
  /// Where a scale animation from `from` to `to` stands at eased progress `f`.
  static float Between(float from, float to, float f) { return from + (to - from) * f; }

  CustomButton* button = nullptr;
};

TEST_F(CustomButtonTest, APressShrinksWithTheElasticEaseAndSettlesOnThePressedScale) {
  Down(200, 150);  // the down frame advances the animation by one frame
  EXPECT_NEAR(Scale().x, Between(1, 0.94f, AT_U01), EPS) << "overshoots below 0.94 first";
  EXPECT_LT(Scale().x, 0.94f);
  Frames(2);
  EXPECT_NEAR(Scale().x, Between(1, 0.94f, AT_U03), EPS);
  EXPECT_NEAR(Scale().y, Between(1, 0.94f, AT_U03), EPS);
  EXPECT_EQ(Scale().z, 1.0f);
  Frames(3);
  EXPECT_NEAR(Scale().x, Between(1, 0.94f, AT_U06), EPS);
  Frames(3);
  EXPECT_NEAR(Scale().x, Between(1, 0.94f, AT_U09), EPS);
  Frames(1);
  EXPECT_EQ(Scale(), CustomButton::SCALE);
  Frames(5);
  EXPECT_EQ(Scale(), CustomButton::SCALE) << "held down, it stays pressed";
}

TEST_F(CustomButtonTest, AReleaseSpringsBackToExactlyOne) {
  Down(200, 150);
  Frames(12);
  Up(200, 150);
  Frames(2);
  EXPECT_NEAR(Scale().x, Between(0.94f, 1, AT_U03), EPS);
  Frames(8);
  EXPECT_EQ(Scale(), engine::Vec3::One());
}

TEST_F(CustomButtonTest, DraggingOffSpringsBackAndTheReleaseRestartsFromWhereItIsEndingAtExactlyOne) {
  Down(200, 150);
  Frames(12);
  Move(600, 150);  // off the button: the exit starts the spring back
  Frames(2);
  const float atRelease = Between(0.94f, 1, AT_U03);
  ASSERT_NEAR(Scale().x, atRelease, EPS);
  Up(600, 150);  // kills it and starts again from the current scale
  Frames(2);
  EXPECT_NEAR(Scale().x, Between(atRelease, 1, AT_U03), EPS);
  Frames(8);
  EXPECT_EQ(Scale(), engine::Vec3::One());
  EXPECT_TRUE(TakePlayed().empty()) << "released off the button: no click";
}

TEST_F(CustomButtonTest, ARePressDuringTheSpringBackShrinksAgainFromTheCurrentScale) {
  Down(200, 150);
  Frames(12);
  Up(200, 150);
  Frames(2);
  const float mid = Scale().x;
  Down(200, 150);
  Frames(2);
  EXPECT_NEAR(Scale().x, Between(mid, 0.94f, AT_U03), EPS);
  Up(200, 150);
  Frames(12);
  EXPECT_EQ(Scale(), engine::Vec3::One());
}

TEST_F(CustomButtonTest, AButtonThatIsNotInteractableStillAnimatesButOnlyPlaysInactive) {
  int runs = 0;
  button->onClickAction = std::make_shared<ButtonAction>([&] { ++runs; });
  button->interactable = false;
  RunPast(0.5);
  Down(200, 150);
  Frames(2);
  EXPECT_NEAR(Scale().x, Between(1, 0.94f, AT_U03), EPS);
  Up(200, 150);
  Frames(12);
  EXPECT_EQ(Scale(), engine::Vec3::One());
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Inactive"});
}

TEST_F(CustomButtonTest, AClickRunsTheActionAfterTheButtonsOwnListeners) {
  std::vector<std::string> order;
  button->onClick.AddListener([&] { order.push_back("listener"); });
  button->onClickAction = std::make_shared<ButtonAction>([&] { order.push_back("action"); });
  RunPast(0.5);
  Tap(*button);
  EXPECT_EQ(order, (std::vector<std::string>{"listener", "action"}));
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Decide"});
}

TEST_F(CustomButtonTest, TheActionIsToldTheButtonsOwnFlagNotTheEnclosingGroups) {
  // A group that does not allow interaction (but still catches pointers) does not count.
  auto& group = canvas->AddComponent<engine::CanvasGroup>();
  group.interactable = false;
  int runs = 0;
  button->onClickAction = std::make_shared<ButtonAction>([&] { ++runs; });
  RunPast(0.5);
  Tap(*button);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Decide"});
}

TEST_F(CustomButtonTest, DoubleTapsWithinHalfASecondActOnce) {
  int runs = 0;
  button->onClickAction = std::make_shared<ButtonAction>([&] { ++runs; });
  RunPast(0.5);
  Tap(*button);
  Frames(20);  // 0.2 s
  Tap(*button);
  EXPECT_EQ(runs, 1);
  Frames(31);
  Tap(*button);
  EXPECT_EQ(runs, 2);
}

TEST_F(CustomButtonTest, ACallbackThatReplacesTheButtonsActionFinishesTheTapOnTheOldOne) {
  // The stage view gives its ad button a new action from inside that button's own callback.
  int runs = 0;
  std::weak_ptr<ButtonAction> old;
  button->onClickAction = std::make_shared<ButtonAction>([&] {
    ++runs;
    button->onClickAction = std::make_shared<ButtonAction>([&] { runs += 10; });
  });
  old = button->onClickAction;
  RunPast(0.5);
  Tap(*button);
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(old.expired()) << "the old action is released once its tap is over";
  EXPECT_EQ(button->onClickAction->prevActionTime, 0.0f) << "the new action has a fresh history";
  Tap(*button);
  EXPECT_EQ(runs, 11) << "a fresh action past its interval takes the very next tap";
}

TEST_F(CustomButtonTest, SetSEChangesTheActionsSoundAndDoesNothingWithoutOne) {
  button->SetSE(ButtonSE::Cancel);  // no action yet
  EXPECT_EQ(button->onClickAction, nullptr);
  button->onClickAction = std::make_shared<ButtonAction>([] {});
  button->SetSE(ButtonSE::Cancel);
  RunPast(0.5);
  Tap(*button);
  EXPECT_EQ(TakePlayed(), std::vector<std::string>{"Cancel"});
}

TEST_F(CustomButtonTest, HiddenWhileHeldItComesBackAtRest) {
  Down(200, 150);
  Frames(3);
  button->GetGameObject().SetActive(false);
  Up(200, 150);  // goes nowhere: the button is inactive
  Frames(12);
  button->GetGameObject().SetActive(true);
  EXPECT_EQ(Scale(), engine::Vec3::One());
  Frames(12);
  EXPECT_EQ(Scale(), engine::Vec3::One()) << "no animation left to shrink it again";
}

TEST_F(CustomButtonTest, DestroyedInTheMiddleOfAnAnimationNothingIsLeftRunning) {
  Down(200, 150);
  engine::Destroy(button->GetGameObject());
  Frames(1);
  EXPECT_EQ(engine::Engine::Current().GetSystem<engine::TweenSystem>()->ActiveCount(), 0u);
  Frames(15);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
