// Whatever game code throws, wherever the frame calls it, is logged once as "E <who>: <what>"
// and the frame goes on: one catch policy for hooks, systems, task steps and conditions, tweens.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Failure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tasks.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using Lines = std::vector<std::string>;

namespace {

/// Not a std::exception: what a careless library or `throw 42;` lets out.
struct Oddity {};

/// Throws an Oddity from the hook named, and counts the per-frame hooks that ran.
class OddHook : public engine::Component {
 public:
  explicit OddHook(std::string h) : hook(std::move(h)) {}
  void OnCreated() override { Maybe("OnCreated"); }
  void OnStart() override { Maybe("OnStart"); }
  void OnFrame() override {
    // Counted before the possible throw, so a failing OnFrame counts as run too.
    ++frames;
    Maybe("OnFrame");
  }
  void OnFixedStep() override { Maybe("OnFixedStep"); }
  std::string hook;
  int frames = 0;

 private:
  // Throws only on an exact match, so an empty hook name gives a component that never fails.
  void Maybe(const char* h) {
    if (hook == h) throw Oddity{};
  }
};

class OddSystem : public engine::EngineSystem {
 public:
  // Both hooks throw, one an Oddity and one a standard exception, so each frame should log two
  // lines for this system.
  void OnBeginFrame() override { throw Oddity{}; }
  void OnAnimate() override { throw std::runtime_error("Failed to animate: broken."); }
};

class CountingSystem : public engine::EngineSystem {
 public:
  void OnAnimate() override { ++animated; }
  int animated = 0;
};

class FailureTest : public EngineFixture {
 protected:
  // The healthy task of one test loops forever and holds a pointer to a local of the test body,
  // which is gone by now. Clearing the tasks keeps it from outliving that test.
  void TearDown() override { engine.Tasks().Clear(); }
};

}  // namespace

TEST(Failure, DescribesStandardExceptionsByWhatAndAnythingElseAsUnknown) {
  // Describe gets the exception from inside the handler, where current_exception still refers to
  // it. The generic parameter lets one lambda throw a class type or a plain int.
  auto thrown = [](auto value) {
    try {
      throw value;
    } catch (...) {
      return engine::Failure::Describe(std::current_exception());
    }
  };
  EXPECT_EQ(thrown(std::runtime_error("Failed to read 'x'.")), "Failed to read 'x'.");
  EXPECT_EQ(thrown(std::out_of_range("index 3")), "index 3");
  EXPECT_EQ(thrown(42), "unknown failure");
  EXPECT_EQ(thrown(Oddity{}), "unknown failure");
}

TEST_F(FailureTest, GuardRunsTheActionAndTellsWhetherItFailed) {
  int ran = 0;
  EXPECT_TRUE(engine::Failure::Guard("Quiet", [&] { ++ran; }));
  EXPECT_FALSE(engine::Failure::Guard("Loud", [&] {
    ++ran;
    throw Oddity{};
  }));
  EXPECT_EQ(ran, 2);
  // A name given as a function is asked for only when the action fails.
  int asked = 0;
  auto name = [&] {
    ++asked;
    return std::string("Lazy");
  };
  EXPECT_TRUE(engine::Failure::Guard(name, [] {}));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(engine::Failure::Guard(name, [] { throw std::runtime_error("no"); }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (Lines{"Loud: unknown failure", "Lazy: no"}));
}

TEST_F(FailureTest, AHookThrowingAnythingIsLoggedWithItsObjectAndTheOthersStillRun) {
  for (const char* hook : {"OnCreated", "OnStart", "OnFrame", "OnFixedStep"}) {
    GameObject::Create(std::string("Odd") + hook).AddComponent<OddHook>(hook);
  }
  OddHook& healthy = GameObject::Create("Healthy").AddComponent<OddHook>("");
  log.Clear();  // OnCreated already failed inside AddComponent; checked below
  Frames(2);
  EXPECT_EQ(healthy.frames, 2);
  // Fixed steps reach started components only: none in frame 1, two in frame 2 at 30 fps.
  EXPECT_EQ(
      log.Texts(engine::LogLevel::Error),
      (Lines{"OddOnStart: unknown failure", "OddOnFrame: unknown failure", "OddOnFixedStep: unknown failure",
             "OddOnFixedStep: unknown failure", "OddOnFrame: unknown failure"}));

  log.Clear();
  // No frame runs after this, so the line checked next can only have been logged during
  // AddComponent.
  GameObject::Create("Late").AddComponent<OddHook>("OnCreated");
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), Lines{"Late: unknown failure"});
}

TEST_F(FailureTest, ASystemHookThrowingIsLoggedWithTheSystemsTypeAndLaterSystemsStillRun) {
  engine.AddSystem(std::make_unique<OddSystem>());
  // Added after the failing system, so its count of 2 shows that a throw does not cut off the
  // systems behind it.
  CountingSystem& after = engine.AddSystem(std::make_unique<CountingSystem>());
  Frames(2);
  EXPECT_EQ(after.animated, 2);
  // Two lines a frame over two frames: a system whose OnBeginFrame failed still gets its OnAnimate
  // in the same frame.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (Lines{"OddSystem: unknown failure", "OddSystem: Failed to animate: broken.",
                   "OddSystem: unknown failure", "OddSystem: Failed to animate: broken."}));
}

TEST_F(FailureTest, ATaskStepOrConditionThrowingAnythingEndsOnlyThatTask) {
  class Owner : public engine::Component {};
  Owner& owner = GameObject::Create("Keeper").AddComponent<Owner>();
  auto oddStep = []() -> engine::Task {
    co_await engine::NextFrame();
    throw Oddity{};
  };
  int tested = 0;
  // The counter is passed as a parameter because a coroutine copies its parameters into its own
  // frame, while captures stay in the lambda object.
  auto oddCondition = [](int* count) -> engine::Task {
    // Holds at first (tested at once), then throws when tested in a frame.
    co_await engine::Until([count] {
      // The first test makes the count 1 and returns false, so the task waits; the second makes it
      // 2 and throws.
      if (++*count > 1) throw Oddity{};
      return false;
    });
  };
  int healthySteps = 0;
  auto healthy = [](int* steps) -> engine::Task {
    for (;;) {
      co_await engine::NextFrame();
      ++*steps;
    }
  };
  engine::TaskHandle step = owner.StartTask(oddStep());
  // Run without an owner, so its failure is logged under "task", while the step started through
  // the component is logged under the object's name, "Keeper".
  engine::TaskHandle condition = engine::Tasks::Run(oddCondition(&tested));
  owner.StartTask(healthy(&healthySteps));
  Frames(3);
  EXPECT_TRUE(step.IsDone());
  EXPECT_TRUE(condition.IsDone());
  EXPECT_EQ(tested, 2) << "a condition that threw is not tested again";
  EXPECT_EQ(healthySteps, 3);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), (Lines{"Keeper: unknown failure", "task: unknown failure"}));
}

TEST_F(FailureTest, ATweenCallbackThrowingAnythingEndsOnlyThatTween) {
  GameObject& target = GameObject::Create("Spinner");
  engine::Tween odd = engine::Tweens::Float(target, 0, 1, 1, [](float v) {
    // A value of 0 passes, so the tween fails only once it has moved off its start.
    if (v > 0) throw Oddity{};
  });
  // Starts below the tween's range, so a value above 0 proves that the second tween, on the same
  // target, was both called and advanced.
  float other = -1;
  engine::Tweens::Float(target, 0, 1, 1, [&](float v) { other = v; });
  Frames(2);
  EXPECT_FALSE(odd.IsActive());
  EXPECT_GT(other, 0.0f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), Lines{"Spinner: unknown failure"});
}
