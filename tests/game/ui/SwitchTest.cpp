/*
 * Pushes a toggle button and checks that its state, its two display objects and its callbacks stay
 * in step. The fixture makes the button, adds a Switch with an On and an Off child, and sets 100
 * frames a second, so that a frame count reads as hundredths of a second. Each test calls Init
 * first; those that push then tap the button, and callbacks leave their names in a shared list.
 */
#include "game/ui/Switch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/game/ui/ButtonFixture.h"

namespace {

class SwitchTest : public ButtonFixture {
 protected:
  SwitchTest() {
    engine::Time::SetTargetFrameRate(100);
    CustomButton& button = MakeButton("Toggle");
    toggle = &button.GetGameObject().AddComponent<Switch>();
    toggle->button = &button;
    toggle->onObject = &engine::GameObject::Create("On", &button.GetTransform());
    toggle->offObject = &engine::GameObject::Create("Off", &button.GetTransform());
  }

  bool OnShown() const { return toggle->onObject->ActiveSelf(); }
  bool OffShown() const { return toggle->offObject->ActiveSelf(); }
  void Push() { Tap(*toggle->button); }

  Switch* toggle = nullptr;
  std::vector<std::string> calls;
};

TEST_F(SwitchTest, InitShowsTheStateWithoutRunningEitherCallback) {
  // The same switch is initialised twice, so the second Init also has to undo the display left by
  // the first.
  for (bool isOn : {true, false}) {
    toggle->Init(
        isOn, [&] { calls.push_back("on"); }, [&] { calls.push_back("off"); });
    EXPECT_EQ(OnShown(), isOn);
    EXPECT_EQ(OffShown(), !isOn);
    EXPECT_EQ(toggle->isOn, isOn);
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(SwitchTest, EachPushRunsExactlyOneCallbackAndFlipsTheDisplay) {
  toggle->Init(
      true, [&] { calls.push_back("on"); }, [&] { calls.push_back("off"); });
  RunPast(0.3);
  // The list is not cleared between pushes, so each entry holds the whole history: starting from
  // on, the first push runs "off", the next "on", and so on.
  const std::vector<std::string> expected[] = {{"off"}, {"off", "on"}, {"off", "on", "off"}};
  for (const auto& after : expected) {
    Push();
    EXPECT_EQ(calls, after);
    EXPECT_EQ(OnShown(), toggle->isOn);
    EXPECT_EQ(OffShown(), !toggle->isOn);
    EXPECT_EQ(TakePlayed().back(), "Decide");
    // 31 frames are 0.31 s, just past the 0.3 s in which another push would be ignored.
    Frames(31);
  }
}

TEST_F(SwitchTest, PushesAreDebouncedForPointThreeSecondsNotTheViewsHalfSecond) {
  toggle->Init(
      false, [&] { calls.push_back("on"); }, [&] { calls.push_back("off"); });
  RunPast(0.3);
  Push();
  Frames(20);  // 0.21 s after the push
  Push();
  EXPECT_EQ(calls, std::vector<std::string>{"on"});
  Frames(10);  // 0.31 s after the push: a view's button would still refuse it
  // The refused push did not restart the wait: this one comes only 0.1 s after it, yet counts
  // because 0.31 s have passed since the accepted one.
  Push();
  EXPECT_EQ(calls, (std::vector<std::string>{"on", "off"}));
}

TEST_F(SwitchTest, MissingCallbacksAreSkippedAndTheStateStillFlips) {
  toggle->Init(false, nullptr, nullptr);
  RunPast(0.3);
  Push();
  EXPECT_TRUE(toggle->isOn);
  EXPECT_TRUE(OnShown());
  EXPECT_FALSE(OffShown());
}

}  // namespace
