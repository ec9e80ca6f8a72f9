// Enter and Space on the shipped content: the screen's default button, pressed as a tap on it
// would press it, and nothing where no such tap would reach one.
#include "game/scene/SubmitKey.h"

#include <gtest/gtest.h>

#include "game/ui/CustomButton.h"
#include "game/ui/GuardInputView.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"
#include "tests/content/FlowFixture.h"

namespace {

class SubmitKeyTest : public FlowFixture {
 protected:
  TitleView* Title() { return UIViewManager::Instance().GetView<TitleView>("TitleView").Get(); }
  int SceneChanges(const std::string& change) {
    return Count(engine::LogLevel::Info, "<color=yellow>" + change + "</color>");
  }
};

TEST_F(SubmitKeyTest, OnTheTitleItPressesPlayOnceAndNothingWhileTheCoverIsUp) {
  BootToTitle();
  Frames(20);  // past a fresh button's debounce
  ASSERT_TRUE(Title());
  EXPECT_EQ(SubmitKey::Target(), Title()->playButton.Get());
  const std::size_t sounds = played.size();
  SubmitKey::Press();
  Frames(2);
  EXPECT_EQ(played.size(), sounds + 1) << "the button's own sound, as for a tap";
  EXPECT_EQ(SubmitKey::Target(), nullptr) << "the scene change's cover keeps taps and presses out";
  for (int i = 0; i < 40; ++i) {
    SubmitKey::Press();
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([&] { return Settled<GameScene>() && Game().StateMachine(); }));
  EXPECT_EQ(SceneChanges("TitleScene->GameScene"), 1);
  // A stage in play has no default button: a press changes nothing.
  Frames(30);
  EXPECT_EQ(SubmitKey::Target(), nullptr);
  SubmitKey::Press();
  Frames(2);
  EXPECT_TRUE(InStart());
  EXPECT_EQ(SceneChanges("GameScene->TitleScene"), 0);
}

TEST_F(SubmitKeyTest, OnAResultItPressesNextOnceItCanBePressed) {
  BootToTitle();
  PlayFromTitle();
  Frames(40);
  for (int i = 0; i < 3; ++i) Data().AddRed();  // stage 1 cleared
  ASSERT_TRUE(RunUntil([&] { return SubmitKey::Target() != nullptr; }));
  ASSERT_TRUE(Result());
  EXPECT_EQ(SubmitKey::Target(), Result()->nextButton.Get());
  // Not interactable, or hidden: nothing, and nothing of the views below.
  Result()->nextButton->interactable = false;
  EXPECT_EQ(SubmitKey::Target(), nullptr);
  Result()->nextButton->interactable = true;
  Result()->nextButton->GetGameObject().SetActive(false);
  EXPECT_EQ(SubmitKey::Target(), nullptr);
  Result()->nextButton->GetGameObject().SetActive(true);
  Frames(20);
  ASSERT_EQ(SubmitKey::Target(), Result()->nextButton.Get());
  SubmitKey::Press();
  ASSERT_TRUE(RunUntil([&] { return InStart() && Data().masterStageId == 2; })) << "NEXT plays stage 2";
}

}  // namespace
