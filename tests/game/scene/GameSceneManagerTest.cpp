#include "game/scene/GameSceneManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/scene/InitializeScene.h"
#include "game/ui/UIViewManager.h"
#include "tests/game/GameFixture.h"

namespace {

/// Records every hook it sees in a shared journal.
class JournalScene : public BaseScene {
 public:
  // The journal is held by reference so that several scenes append to the same list; separate
  // lists would lose the order between them.
  JournalScene(std::string name, std::vector<std::string>& journal)
      : name_(std::move(name)), journal_(journal) {}

  void OnPreload() override { Note("OnPreload"); }
  engine::Task OnBeforeEnter() override {
    Note("OnBeforeEnter");
    if (entryWaits) co_await engine::NextFrame();
    Note("OnBeforeEnter done");
  }
  engine::Task OnEnter() override {
    Note("OnEnter");
    if (onEnter) onEnter();
    co_return;
  }
  engine::Task OnExit() override {
    Note("OnExit");
    co_return;
  }
  engine::Task OnAfterExit() override {
    Note("OnAfterExit");
    co_return;
  }
  void OnUpdate() override { ++updates; }
  void Destroy() override { Note("Destroy"); }

  std::function<void()> onEnter;
  /// Whether OnBeforeEnter waits a frame (as a scene that loads does) or completes at once.
  bool entryWaits = true;
  int updates = 0;

 private:
  void Note(const std::string& what) { journal_.push_back(name_ + "." + what); }
  std::string name_;
  std::vector<std::string>& journal_;
};

class ManagedView : public UIView {};

class GameSceneManagerTest : public GameFixture {
 protected:
  /// Boots and runs until the first change (to InitializeScene) has entered.
  void BootAndSettle(bool withFade) {
    Boot(withFade);
    Frames(6);
  }

  std::vector<std::string> journal;
};

TEST_F(GameSceneManagerTest, FirstChangeLogsEmptyLeavingNameAndRunsNoExitSteps) {
  BootAndSettle(true);
  // No scene is being left on the first change, so nothing stands between the colour tag and the
  // arrow.
  EXPECT_EQ(log.Texts(engine::LogLevel::Info).front(), "<color=yellow>->InitializeScene</color>");
  EXPECT_NE(dynamic_cast<InitializeScene*>(Manager().CurrentScene()), nullptr);
  EXPECT_TRUE(Manager().Ready());
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
}

TEST_F(GameSceneManagerTest, ChangeRunsHooksInOrderWithFadesAroundTheSweep) {
  BootAndSettle(true);
  auto a = std::make_shared<JournalScene>("A", journal);
  Manager().ChangeScene(a);
  Frames(10);
  auto b = std::make_shared<JournalScene>("B", journal);
  // Drops the entries of A's own arrival, leaving just those of the change from A to B.
  journal.clear();
  Manager().ChangeScene(b);
  // The cover is up while the old scene is cleared away.
  Frames(10);
  // B is preloaded before A starts to leave, but its entry begins only after A is destroyed.
  std::vector<std::string> expected = {"B.OnPreload", "A.OnExit",        "A.OnAfterExit",
                                       "A.Destroy",   "B.OnBeforeEnter", "B.OnBeforeEnter done",
                                       "B.OnEnter"};
  EXPECT_EQ(journal, expected);
  // The log shows the class of each scene, not the name given to it, so both sides read the same.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "<color=yellow>JournalScene->JournalScene</color>"));
  EXPECT_FALSE(Manager().GetFadeView()->GetGameObject().ActiveSelf()) << "cover is down after the fade-in";
}

TEST_F(GameSceneManagerTest, TwoChangesInOneFrameOnlyTheFirstIsPerformed) {
  BootAndSettle(true);
  // Away from the boot scene first: leaving it starts a fade-out of its own, so the change out
  // of it is ready again within the call.
  Manager().ChangeScene(std::make_shared<JournalScene>("Z", journal));
  Frames(10);
  auto a = std::make_shared<JournalScene>("A", journal);
  auto b = std::make_shared<JournalScene>("B", journal);
  Manager().ChangeScene(a);
  Manager().ChangeScene(b);
  Frames(20);
  EXPECT_EQ(Manager().CurrentScene(), a.get());
  // Searching backwards from position 0 can match only at the start of the line, so this is a
  // prefix test. No line may begin with "B.", which means that not even OnPreload ran for the
  // rejected scene.
  for (const auto& line : journal) EXPECT_EQ(line.rfind("B.", 0), std::string::npos) << line;
}

// Scenes whose hooks all complete at once (none waits for a load): with such a next scene a
// change ran to its end inside the ChangeScene call. It was ready again at once, so a second
// request in the same frame was performed too, and the boot scene's own fade-out, resumed after
// the fade-in, put the cover up over the new scene.
struct HookCase {
  const char* name;
  bool withFade;
  bool fromBootScene;  // else from a scene whose hooks complete at once
};
void PrintTo(const HookCase& c, std::ostream* out) { *out << c.name; }

class ImmediateHooksTest : public GameSceneManagerTest, public ::testing::WithParamInterface<HookCase> {
 protected:
  /// Boots and leaves the engine with the scene the case changes from as the current one.
  void Start() {
    BootAndSettle(GetParam().withFade);
    ASSERT_NE(dynamic_cast<InitializeScene*>(Manager().CurrentScene()), nullptr);
    if (GetParam().fromBootScene) return;
    auto z = Immediate("Z");
    Manager().ChangeScene(z);
    Frames(10);
    ASSERT_EQ(Manager().CurrentScene(), z.get());
    journal.clear();
  }
  std::shared_ptr<JournalScene> Immediate(const char* name) {
    auto scene = std::make_shared<JournalScene>(name, journal);
    scene->entryWaits = false;
    return scene;
  }
  bool Saw(const std::string& line) const {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
  }
  void ExpectTheCoverDown() {
    if (!GetParam().withFade) return;
    EXPECT_FALSE(Manager().GetFadeView()->GetGameObject().ActiveSelf()) << "the cover is up over the scene";
    EXPECT_FALSE(Manager().GetFadeView()->FadeOutFlag());
  }
};

TEST_P(ImmediateHooksTest, TheCoverComesDownOverTheNewScene) {
  Start();
  auto a = Immediate("A");
  Manager().ChangeScene(a);
  for (int frame = 1; frame <= 20; ++frame) {
    Frames(1);
    if (Saw("A.OnEnter")) break;
  }
  ASSERT_TRUE(Saw("A.OnEnter"));
  Frames(5);
  EXPECT_EQ(Manager().CurrentScene(), a.get());
  ExpectTheCoverDown();
}

TEST_P(ImmediateHooksTest, OfTwoChangesInOneFrameOnlyTheFirstIsPerformedAndTheCoverComesDown) {
  Start();
  auto a = Immediate("A");
  auto b = Immediate("B");
  Manager().ChangeScene(a);
  Manager().ChangeScene(b);
  Frames(20);
  EXPECT_EQ(Manager().CurrentScene(), a.get());
  EXPECT_TRUE(Saw("A.OnEnter"));
  for (const auto& line : journal) EXPECT_FALSE(line.starts_with("B.")) << line;
  ExpectTheCoverDown();
  // A request of a later frame is the next change.
  Manager().ChangeScene(b);
  Frames(20);
  EXPECT_EQ(Manager().CurrentScene(), b.get());
  ExpectTheCoverDown();
}

TEST_P(ImmediateHooksTest, AChangeRequestedFromOnEnterIsPerformed) {
  Start();
  auto a = Immediate("A");
  auto b = Immediate("B");
  a->onEnter = [&] { Manager().ChangeScene(b); };
  Manager().ChangeScene(a);
  Frames(20);
  EXPECT_EQ(Manager().CurrentScene(), b.get());
  EXPECT_TRUE(Saw("A.Destroy"));
  EXPECT_TRUE(Saw("B.OnEnter"));
  ExpectTheCoverDown();
}

INSTANTIATE_TEST_SUITE_P(Scenes, ImmediateHooksTest,
                         ::testing::Values(HookCase{"FromTheBootSceneWithItsOwnFadeOut", true, true},
                                           HookCase{"FromTheBootSceneWithoutAFadeView", false, true},
                                           HookCase{"FromImmediateHooksWithAFadeView", true, false},
                                           HookCase{"FromImmediateHooksWithoutAFadeView", false, false}),
                         [](const ::testing::TestParamInfo<HookCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(GameSceneManagerTest, ChangeRequestedFromOnEnterIsPerformed) {
  BootAndSettle(false);
  auto a = std::make_shared<JournalScene>("A", journal);
  auto b = std::make_shared<JournalScene>("B", journal);
  // The request arrives while the change to A is still running its entry hook, unlike the second
  // request of the same frame in the test above, which is dropped.
  a->onEnter = [&] { Manager().ChangeScene(b); };
  Manager().ChangeScene(a);
  Frames(20);
  EXPECT_EQ(Manager().CurrentScene(), b.get());
  // A must also be taken down properly, not merely replaced as the current scene.
  EXPECT_NE(std::find(journal.begin(), journal.end(), "A.Destroy"), journal.end());
}

TEST_F(GameSceneManagerTest, WithoutFadeViewChangesRunBackToBackAndLogTheMissingTemplate) {
  BootAndSettle(false);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "UIView prefab not found : FadeView"));
  EXPECT_FALSE(Manager().GetFadeView());
  auto a = std::make_shared<JournalScene>("A", journal);
  Manager().ChangeScene(a);
  // Exit, clear-away, sweep and entry run back to back inside the call, up to the entry's
  // own wait of one frame; without a fade-in the entry ends in the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.OnPreload", "A.OnBeforeEnter"}));
  Frames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"A.OnPreload", "A.OnBeforeEnter", "A.OnBeforeEnter done",
                                               "A.OnEnter"}));
}

TEST_F(GameSceneManagerTest, CurrentSceneIsUpdatedFromBecomingCurrentBeforeEntryEnds) {
  BootAndSettle(false);
  auto a = std::make_shared<JournalScene>("A", journal);
  Manager().ChangeScene(a);
  Frames(1);
  // OnBeforeEnter has not finished (it waits a frame), yet the scene is current.
  EXPECT_EQ(Manager().CurrentScene(), a.get());
  Frames(1);
  EXPECT_GE(a->updates, 1);
}

TEST_F(GameSceneManagerTest, IsInTitleIsFalseWithoutSceneAndForTheseScenes) {
  Boot(false);
  // Asked straight after booting, then again once the initial scene has settled.
  EXPECT_FALSE(Manager().IsInTitle());
  Frames(6);
  EXPECT_FALSE(Manager().IsInTitle());
}

TEST_F(GameSceneManagerTest, ExecuteDelayRunsFromTheFrameLoopEvenWithZeroDelay) {
  BootAndSettle(false);
  int calls = 0;
  Manager().ExecuteDelay(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0) << "never during the call";
  Frames(1);
  EXPECT_EQ(calls, 1);
  Manager().ExecuteDelay(0.1f, nullptr);  // starts nothing
  Manager().ExecuteDelay(0.1f, [&] { ++calls; });
  // Two frames at 30 fps make about 0.067 s, still short of 0.1 s.
  Frames(2);
  EXPECT_EQ(calls, 1);
  Frames(1);
  EXPECT_EQ(calls, 2) << "0.1 s of scaled time is three frames at 30 fps";
}

TEST_F(GameSceneManagerTest, UnmanagedFadeAndGuardViewsSurviveSceneChangesManagedOnesDoNot) {
  BootAndSettle(true);
  RegisterView<ManagedView>("Managed");
  auto managed = UIViewManager::Instance().AddView<ManagedView>("Managed", true);
  ASSERT_TRUE(managed);
  auto fade = Manager().GetFadeView();
  auto guard = Manager().GetGuardInputView();
  Manager().ChangeScene(std::make_shared<JournalScene>("A", journal));
  Frames(10);
  // The handle tests false once its object is destroyed, so it can still be asked after the
  // change.
  EXPECT_FALSE(managed);
  EXPECT_TRUE(fade);
  EXPECT_TRUE(guard);
  EXPECT_FALSE(guard->GetGameObject().ActiveSelf()) << "the guard is hidden unless guarded";
  Manager().Guard(true);
  EXPECT_TRUE(guard->GetGameObject().ActiveSelf());
}

TEST_F(GameSceneManagerTest, FadeOutWhileOneIsUnderWayEndsAtOnceWithoutCallback) {
  BootAndSettle(true);
  int first = 0, second = 0;
  // 0.01 s is shorter than one frame at 30 fps (about 0.033 s), so a single frame completes the
  // fade.
  Manager().FadeOut([&] { ++first; }, 0.01f);
  Manager().FadeOut([&] { ++second; }, 0.01f);
  Frames(1);
  EXPECT_EQ(first, 1);
  // The second request is dropped together with its callback; it is neither queued nor merged into
  // the running fade.
  EXPECT_EQ(second, 0);
  EXPECT_TRUE(Manager().GetFadeView()->GetGameObject().ActiveSelf()) << "the cover stays up";
  int in = 0;
  Manager().FadeIn([&] { ++in; }, 0.01f);
  // The cover has to stay active while it fades away, and is hidden only when the fade-in ends.
  EXPECT_TRUE(Manager().GetFadeView()->GetGameObject().ActiveSelf());
  Frames(1);
  EXPECT_EQ(in, 1);
  EXPECT_FALSE(Manager().GetFadeView()->GetGameObject().ActiveSelf());
}

}  // namespace
