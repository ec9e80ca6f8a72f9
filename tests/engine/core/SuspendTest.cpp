// A suspended engine: frames count nothing and move nothing of the game until it resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace {

/// Writes the system hooks it gets; resumes the engine from a suspended frame's input when told.
class HookLog : public engine::EngineSystem {
 public:
  std::vector<std::string> hooks;
  // Makes the next suspended frame resume the engine from inside its own input hook, which tests a
  // change of state in mid-frame.
  bool resumeInSuspendedInput = false;
  void OnInput() override { hooks.push_back("input"); }
  void OnFixedStep(float) override { hooks.push_back("fixed"); }
  void OnAnimate() override { hooks.push_back("animate"); }
  void OnDraw() override { hooks.push_back("draw"); }
  void OnSuspend() override { hooks.push_back("suspend"); }
  void OnResume() override { hooks.push_back("resume"); }
  void OnSuspendedInput() override {
    hooks.push_back("suspended input");
    if (resumeInSuspendedInput) engine::Engine::Current().Resume();
  }
  // Leaves an empty list behind, so each call returns just the hooks since the last one.
  std::vector<std::string> Take() { return std::exchange(hooks, {}); }
};

class Counter : public engine::Component {
 public:
  int frames = 0, steps = 0;
  void OnFrame() override { ++frames; }
  void OnFixedStep() override { ++steps; }
};

using Hooks = std::vector<std::string>;

TEST(SuspendTest, SuspendedFramesRunNoHookTaskOrTweenAndMoveNoClockUntilTheResume) {
  engine::Engine engine{{engine::ClockMode::Wall}};
  HookLog& log = engine.AddSystem(std::make_unique<HookLog>());
  engine.AddSystem(std::make_unique<engine::TweenSystem>());
  auto& object = engine::GameObject::Create("counted");
  Counter& counter = object.AddComponent<Counter>();
  bool waited = false;
  // The flag is passed as a parameter, not captured: the lambda is a temporary that dies at the
  // end of this statement, and a coroutine resumed later would find its captures gone. The
  // reference stays good because it names a local of the test.
  engine::Tasks::Run([](bool& done) -> engine::Task {
    co_await engine::Seconds(0.5f);
    done = true;
  }(waited));
  float tweened = 0, unscaled = 0;
  engine::Tweens::Float(&object, 0, 1, 1, [&](float v) { tweened = v; });
  engine::Tweens::Float(&object, 0, 1, 1, [&](float v) { unscaled = v; }).SetUpdate(true);

  engine.Frame(0.1);
  engine.Frame(0.1);
  // The values reached after two frames are kept for comparison, so the test need not know how
  // many fixed steps or how much tween progress 0.2 s brings.
  const int frames = counter.frames, steps = counter.steps;
  const float tween = tweened, unscaledTween = unscaled;
  log.Take();
  engine.Suspend();
  engine.Suspend();  // again: nothing more
  EXPECT_EQ(log.Take(), (Hooks{"suspend"}));
  for (int i = 0; i < 30; ++i) engine.Frame(0.1);  // three seconds away
  EXPECT_EQ(engine.FrameCount(), 2u);
  // Two frames of 0.1 s give 0.2; had the thirty suspended ones counted, this would be 3.2.
  EXPECT_NEAR(engine::Time::Realtime(), 0.2, 1e-9);
  EXPECT_NEAR(engine::Time::TimeSinceStart(), 0.2, 1e-6);
  EXPECT_EQ(counter.frames, frames);
  EXPECT_EQ(counter.steps, steps);
  EXPECT_FALSE(waited) << "0.5 s of game time has not passed";
  EXPECT_EQ(tweened, tween);
  EXPECT_EQ(unscaled, unscaledTween) << "unscaled tweens stand still too";
  const Hooks suspendedFrame = {"suspended input", "draw"};
  Hooks expected;
  for (int i = 0; i < 30; ++i) expected.insert(expected.end(), suspendedFrame.begin(), suspendedFrame.end());
  EXPECT_EQ(log.Take(), expected) << "each suspended frame listens and redraws, nothing more";

  // Resumed from the suspended frame's input: that call goes on as a whole frame of 0.1 s.
  log.resumeInSuspendedInput = true;
  engine.Frame(0.1);
  EXPECT_FALSE(engine.Suspended());
  EXPECT_EQ(engine.FrameCount(), 3u);
  EXPECT_NEAR(engine::Time::Realtime(), 0.3, 1e-9);
  EXPECT_EQ(counter.frames, frames + 1);
  const Hooks hooks = log.Take();
  // Guards the indexing below. The hooks between "input" and the final "draw" are left open, as
  // the number of fixed steps may vary.
  ASSERT_GE(hooks.size(), 4u);
  EXPECT_EQ((Hooks{hooks[0], hooks[1], hooks[2]}), (Hooks{"suspended input", "resume", "input"}));
  EXPECT_EQ(hooks.back(), "draw");
  // The wait began before the first frame. Played time is now 0.2 + 0.1 + 0.1 = 0.4 s, short of
  // its 0.5 s; the next frame completes it.
  engine.Frame(0.1);
  EXPECT_FALSE(waited);
  engine.Frame(0.1);
  EXPECT_TRUE(waited) << "the wait ends 0.5 s of play after it began, the time away not counted";
  engine.Resume();  // not suspended: nothing
  // The log was last emptied after the resuming frame, so this covers the two frames since and the
  // extra Resume call.
  EXPECT_EQ(std::count(log.hooks.begin(), log.hooks.end(), "resume"), 0);
}

}  // namespace
