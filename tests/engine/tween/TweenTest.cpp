#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

using engine::Ease;
using engine::GameObject;
using engine::Tween;
using engine::Tweens;
using engine::Vec3;

namespace {
constexpr float FRAME = 1.0f / 30.0f;

class TweenTest : public EngineFixture {
 protected:
  GameObject& target = GameObject::Create("Target");
  float value = -1;
  int completions = 0;

  /// A float tween of `target` writing `value`, counting completions.
  Tween Track(float from, float to, float duration) {
    return Tweens::Float(target, from, to, duration, [this](float v) { value = v; }).OnComplete([this] {
      ++completions;
    });
  }
};

// Records what a component's frame hook starts, so the tween is made in step 4 of a frame.
class StartsTweenOnFrame : public engine::Component {
 public:
  float* out = nullptr;
  Tween tween;
  void OnFrame() override {
    if (!tween.IsActive() && *out < 0)
      tween = Tweens::Float(GetGameObject(), 0, 1, 1, [o = out](float v) { *o = v; }).SetEase(Ease::Linear);
  }
};
}  // namespace

TEST_F(TweenTest, FirstAdvanceIsTheFirstAnimationStepAfterItWasMade) {
  // Made between frames: the next frame moves it by that frame's delta, default ease OutQuad.
  Track(0, 1, 1);
  EXPECT_EQ(value, 0.0f) << "an explicit start value shows at once";
  Frames(1);
  EXPECT_FLOAT_EQ(value, engine::Evaluate(Ease::OutQuad, FRAME, 1));

  // Made in a frame's OnFrame: moved by that same frame's delta before the frame ends.
  float fromFrame = -1;
  target.AddComponent<StartsTweenOnFrame>().out = &fromFrame;
  Frames(1);
  EXPECT_FLOAT_EQ(fromFrame, FRAME);

  // Made inside a tween's callback (step 6): first moved in the next frame.
  float chained = -1;
  Tween second;
  Tween first = Tweens::Float(target, 0, 1, FRAME, [](float) {}).OnComplete([&] {
    second = Tweens::Float(target, 5, 6, 1, [&](float v) { chained = v; }).SetEase(Ease::Linear);
  });
  Frames(1);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(chained, 5.0f);
  Frames(1);
  EXPECT_FLOAT_EQ(chained, 5.0f + FRAME);
}

TEST_F(TweenTest, StartValueIsSetAtOnceWhenGivenAndReadAtOnceWhenNot) {
  // The shape the UI module's anchored-position tween takes: a getter, a setter, a target.
  engine::Vec2 held{4, 4};
  std::vector<engine::Vec2> writes;
  auto set = [&](engine::Vec2 v) {
    held = v;
    writes.push_back(v);
  };
  Tween fromGetter = Tweens::Vec2(
                         target, [&] { return held; }, {8, 0}, 0.1f, set)
                         .SetEase(Ease::Linear);
  EXPECT_TRUE(writes.empty()) << "reading the start writes nothing";
  held = {100, 100};  // later changes do not move the start
  Frames(1);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NEAR(writes[0].x, 4 + 4 / 3.0f, 1e-4f);
  EXPECT_NEAR(writes[0].y, 4 - 4 / 3.0f, 1e-4f);
  fromGetter.Kill();

  writes.clear();
  Tweens::Vec2(target, engine::Vec2{-1, -2}, {1, 2}, 0.1f, set);
  EXPECT_EQ(writes, std::vector<engine::Vec2>{engine::Vec2(-1, -2)});
  Frames(3);
  EXPECT_EQ(writes.back(), engine::Vec2(1, 2));

  Tweens::Vec3(target, Vec3{1, 1, 1}, {2, 2, 2}, 0.1f, [&](Vec3 v) { value = v.z; });
  EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, EndSetsExactlyTheEndValueAndCompletesOnce) {
  // 1000 + (0.001 - 1000) * 1 rounds to 0.0009765625 in floats; the end must not.
  Track(1000.0f, 0.001f, 0.1f);
  Frames(2);
  EXPECT_EQ(completions, 0);
  EXPECT_NE(value, 0.001f);
  Frames(1);
  EXPECT_EQ(value, 0.001f);
  EXPECT_EQ(completions, 1);
  Frames(5);
  EXPECT_EQ(completions, 1);

  // Transform tweens too; a zero duration ends at the first step.
  Tween s = Tweens::Scale(target.GetTransform(), {1000.0f, 0.001f, -3.7f}, 0);
  Tween p = Tweens::Position(target.GetTransform(), {0.001f, 1000.0f, 7.3f}, 0.25f);
  Frames(1);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(target.GetTransform().LocalScale(), (Vec3{1000.0f, 0.001f, -3.7f}));
  Frames(8);
  EXPECT_FALSE(p.IsActive());
  EXPECT_EQ(target.GetTransform().Position(), (Vec3{0.001f, 1000.0f, 7.3f}));
}

TEST_F(TweenTest, KillWithoutCompletingRunsNoCallbackAndLeavesTheValue) {
  Tween t = Track(0, 10, 1);
  Frames(3);
  const float reached = value;
  ASSERT_GT(reached, 0.0f);
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Frames(40);
  EXPECT_EQ(value, reached);
  EXPECT_EQ(completions, 0);
  t.Kill(true);  // an ended tween stays ended
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(value, reached);
}

TEST_F(TweenTest, KillCompletingSetsTheEndValueAndRunsTheCallbackOnce) {
  Tween t = Track(0, 10, 1).SetLoops(-1);
  Frames(3);
  t.Kill(true);
  EXPECT_EQ(value, 10.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(t.IsActive());
  t.Kill(true);
  Frames(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(value, 10.0f);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutItsCallback) {
  struct Case {
    const char* name;
    bool destroyParent;  ///< destroy the target's parent instead of the target
    bool componentTarget;
  };
  for (const Case& c :
       {Case{"object", false, false}, Case{"parent", true, false}, Case{"component", false, true}}) {
    SCOPED_TRACE(c.name);
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.GetTransform());
    float v = -1;
    int done = 0;
    engine::Ref<engine::Object> ref = c.componentTarget ? engine::Ref<engine::Object>(child.GetTransform())
                                                        : engine::Ref<engine::Object>(child);
    Tween t = Tweens::Float(ref, 0, 1, 1, [&](float x) { v = x; }).OnComplete([&] { ++done; });
    Frames(2);
    const float reached = v;
    engine::Destroy(c.destroyParent ? parent : child);
    // Dead from the call on, though the object still answers until the end of the frame.
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    Frames(40);
    EXPECT_EQ(v, reached);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(engine.GetSystem<engine::TweenSystem>()->ActiveCount(), 0u);
  }
  // A target already gone gives an inert handle and sets nothing.
  engine::Ref<GameObject> gone = &GameObject::Create("Gone");
  engine::Destroy(*gone);
  Frames(1);
  ASSERT_FALSE(gone);
  float untouched = -1;
  Tween t = Tweens::Float(gone, 0, 1, 1, [&](float x) { untouched = x; });
  EXPECT_FALSE(t.IsActive());
  Frames(3);
  EXPECT_EQ(untouched, -1.0f);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartEachRepetition) {
  // 0.1 s = 3 frames; three plays of 0 -> 1, linear.
  Track(0, 1, 0.1f).SetEase(Ease::Linear).SetLoops(3, engine::LoopType::Restart);
  std::vector<float> seen;
  for (int i = 0; i < 10; ++i) {
    Frames(1);
    seen.push_back(value);
  }
  const std::vector<float> expected{1 / 3.0f, 2 / 3.0f, 0, 1 / 3.0f, 2 / 3.0f, 0, 1 / 3.0f, 2 / 3.0f, 1, 1};
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << "frame " << i + 1;
  EXPECT_EQ(seen.back(), 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
  Tween t = Track(2, 4, 0.1f).SetEase(Ease::Linear).SetLoops(-1);
  float low = 10, high = -10;
  for (int i = 0; i < 300; ++i) {
    Frames(1);
    low = std::min(low, value);
    high = std::max(high, value);
  }
  EXPECT_TRUE(t.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(low, 2.0f, 1e-4f);
  EXPECT_NEAR(high, 2 + 2 * 2 / 3.0f, 1e-3f);
}

TEST_F(TweenTest, TimeScaleZeroStopsScaledTweensButNotUnscaledOnes) {
  float scaled = -1, unscaled = -1;
  Tweens::Float(target, 0, 1, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
  Tween u =
      Tweens::Float(target, 0, 1, 0.5f, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
  Frames(3);
  engine::Time::SetTimeScale(0);
  const float held = scaled;
  Frames(30);
  EXPECT_EQ(scaled, held);
  EXPECT_FALSE(u.IsActive());
  EXPECT_EQ(unscaled, 1.0f);
  engine::Time::SetTimeScale(1);
  Frames(1);
  EXPECT_NEAR(scaled, 4 * FRAME / 0.5f, 1e-5f) << "goes on from where it stood";
}

TEST_F(TweenTest, ElasticScaleOvershootsAndSettlesExactlyOnTheTarget) {
  engine::Transform& t = target.GetTransform();
  Tween tw = Tweens::Scale(t, {2, 2, 2}, 0.5f).SetEase(Ease::OutElastic);
  float peak = 0;
  while (tw.IsActive()) {
    Frames(1);
    peak = std::max(peak, t.LocalScale().x);
  }
  EXPECT_GT(peak, 2.5f);
  EXPECT_EQ(t.LocalScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, LaterTweenOfTheSameValueWins) {
  Tween a = Tweens::Position(target.GetTransform(), {10, 0, 0}, 1);
  Tweens::Position(target.GetTransform(), {-10, 0, 0}, 1);
  Frames(1);
  EXPECT_LT(target.GetTransform().Position().x, 0.0f);
  EXPECT_TRUE(a.IsActive());
  Frames(29);
  EXPECT_EQ(target.GetTransform().Position(), (Vec3{-10, 0, 0}));
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndStartNewOnes) {
  // Kill from the own update (with and without completing), from the own completion, and a
  // completion that starts a chain of new tweens through the same handle.
  Tween selfKill;
  int updates = 0;
  selfKill = Tweens::Float(target, 0, 1, 1, [&](float) {
               if (++updates == 2) selfKill.Kill();
             }).OnComplete([&] { ++completions; });

  Tween selfComplete;
  float completed = -1;
  selfComplete = Tweens::Float(target, 0, 1, 1, [&](float v) {
                   completed = v;
                   if (v > 0 && v < 1) selfComplete.Kill(true);
                 }).OnComplete([&] { ++completions; });

  Tween chain;
  int links = 0;
  std::function<void()> next = [&] {
    if (++links < 4) {
      chain.Kill(true);  // already ending: a no-op
      chain = Tweens::Float(target, 0, 1, FRAME, [](float) {}).OnComplete(next);
    }
  };
  chain = Tweens::Float(target, 0, 1, FRAME, [](float) {}).OnComplete(next);

  Frames(10);
  EXPECT_EQ(updates, 2);
  EXPECT_FALSE(selfKill.IsActive());
  EXPECT_EQ(completed, 1.0f);
  EXPECT_EQ(completions, 1) << "only the self-completing tween completes";
  EXPECT_EQ(links, 4) << "one link a frame, each made in the previous one's callback";
  EXPECT_EQ(engine.GetSystem<engine::TweenSystem>()->ActiveCount(), 0u);
}

TEST_F(TweenTest, FailingCallbackIsLoggedWithTheTargetAndEndsOnlyItsTween) {
  float other = -1;
  Tween bad = Tweens::Float(target, 0, 1, 1, [](float v) {
    if (v > 0) throw std::runtime_error("boom");
  });
  Tweens::Float(target, 0, 1, 1, [&](float v) { other = v; });
  Frames(2);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_GT(other, 0.0f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Target: boom"});
}

TEST(TweenWithoutSystem, StartingIsAnErrorAndHandlesStayInert) {
  Tween kept;
  {
    engine::Engine e;
    e.AddSystem(std::make_unique<engine::TweenSystem>());
    kept = Tweens::Float(nullptr, 0, 1, 1, [](float) {});
    EXPECT_TRUE(kept.IsActive());
  }
  engine::Engine e;
  EXPECT_FALSE(kept.IsActive());
  kept.Kill(true);
  EXPECT_THROW(Tweens::Float(nullptr, 0, 1, 1, [](float) {}), std::logic_error);
  // A handle from the old engine never reaches a tween of a new one.
  e.AddSystem(std::make_unique<engine::TweenSystem>());
  Tween fresh = Tweens::Float(nullptr, 0, 1, 1, [](float) {});
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(kept.IsActive());
}
