/*
 * Drives particle systems through a real Engine, frame by frame, and reads their particles back
 * directly. Make builds a system with a small burst and a short life but does not start it, so a
 * test can change settings before Play. Play emits the burst at once, and Frames then ages and
 * moves it. Play and Pause reach child systems by default, which the parent and child tests rely
 * on.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the rate is set after the engine exists. The
  // frame counts in the tests assume this rate.
  ParticleSystemTest() { Time::SetTargetFrameRate(30); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  ParticleSystem& Make(const char* name, Transform* parent = nullptr) {
    auto& ps = GameObject::Create(name, parent).AddComponent<ParticleSystem>();
    ps.settings.burstCount = 10;
    ps.settings.lifetime = 0.2f;  // dies in the 6th or 7th frame
    return ps;
  }

  Engine engine;
};

TEST_F(ParticleSystemTest, ABurstLeavesTheWorldPositionInsideTheConeAtJitteredSpeeds) {
  auto& holder = GameObject::Create("Holder");
  holder.GetTransform().SetPosition({1, 2, 3});
  ParticleSystem& ps = Make("Splash", &holder.GetTransform());
  ps.GetTransform().SetLocalPosition({0, 1, 0});
  ps.settings.coneAngle = 30;
  ps.settings.startSpeed = 10;
  // A jitter of 0.2 lets the speed vary by a fifth either way: 10 gives the range 8 to 12 checked
  // below.
  ps.settings.speedJitter = 0.2f;
  ps.Play();
  ASSERT_TRUE(ps.IsPlaying());
  ASSERT_EQ(ps.Particles().size(), 10u);
  const float cosCone = std::cos(30.0f * std::numbers::pi_v<float> / 180.0f);
  for (const auto& p : ps.Particles()) {
    EXPECT_EQ(p.position, Vec3(1, 3, 3));
    const float speed = p.velocity.Length();
    EXPECT_GE(speed, 8.0f - 1e-4f);
    EXPECT_LE(speed, 12.0f + 1e-4f);
    // Up is (0, 1, 0), so y over speed is the cosine of the angle to it. The cosine falls as the
    // angle grows, hence at least cos 30, about 0.866.
    EXPECT_GE(p.velocity.y / speed, cosCone - 1e-5f) << "within 30 degrees of up";
  }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameBurst) {
  auto burst = [&](const char* name) {
    // Reseeding inside the lambda starts both bursts from the same random state.
    Random::InitState(42);
    ParticleSystem& ps = Make(name);
    ps.Play();
    std::vector<Vec3> v;
    for (const auto& p : ps.Particles()) v.push_back(p.velocity);
    return v;
  };
  const std::vector<Vec3> first = burst("A");
  EXPECT_EQ(burst("B"), first);
  // Without this, a burst that gave every particle one velocity would pass too.
  EXPECT_NE(first[0], first[1]);
}

TEST_F(ParticleSystemTest, PlaysUntilTheLastParticleDiedOnScaledTime) {
  ParticleSystem& ps = Make("Splash");
  ps.Play();
  const Vec3 start = ps.Particles()[0].position;
  Time::SetTimeScale(0);
  Frames(10);
  EXPECT_TRUE(ps.IsPlaying()) << "no scaled time passed";
  EXPECT_EQ(ps.Particles()[0].position, start);
  Time::SetTimeScale(1);
  // Five frames are about 0.167 s, short of the 0.2 s lifetime; the three after them bring it to
  // about 0.267 s, past it however the sums round.
  Frames(5);
  EXPECT_TRUE(ps.IsPlaying());
  EXPECT_NE(ps.Particles()[0].position, start);
  Frames(3);
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.Particles().empty());
}

TEST_F(ParticleSystemTest, PauseFreezesWithChildrenAndPlayResumesWithoutANewBurst) {
  ParticleSystem& parent = Make("Splash");
  ParticleSystem& child = Make("Drops", &parent.GetTransform());
  parent.Play();
  EXPECT_TRUE(child.IsPlaying()) << "played with its parent";
  Frames(2);
  const auto frozen = child.Particles();
  parent.Pause();
  EXPECT_FALSE(parent.IsPlaying());
  EXPECT_FALSE(child.IsPlaying());
  EXPECT_TRUE(child.IsPaused());
  Frames(10);
  ASSERT_EQ(child.Particles().size(), frozen.size());
  EXPECT_EQ(child.Particles()[0].position, frozen[0].position);
  EXPECT_EQ(child.Particles()[0].age, frozen[0].age);

  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  EXPECT_EQ(child.Particles()[0].age, frozen[0].age) << "resumed, not re-emitted";
  Frames(6);
  EXPECT_FALSE(child.IsPlaying()) << "its particles lived out their remaining time";
}

TEST_F(ParticleSystemTest, StopClearsAndTheNextPlayEmitsAFreshBurst) {
  ParticleSystem& ps = Make("Splash");
  ps.Play();
  Frames(2);
  ps.Stop();
  EXPECT_FALSE(ps.IsPlaying());
  EXPECT_TRUE(ps.Particles().empty());
  ps.Play();
  ASSERT_EQ(ps.Particles().size(), 10u);
  EXPECT_EQ(ps.Particles()[0].age, 0.0f);
}

TEST_F(ParticleSystemTest, SystemsOnInactiveObjectsIgnorePlayOthersIgnoreItWhileTheyPlay) {
  ParticleSystem& parent = Make("Splash");
  ParticleSystem& hidden = Make("Hidden", &parent.GetTransform());
  hidden.GetGameObject().SetActive(false);
  parent.Play();
  EXPECT_FALSE(hidden.IsPlaying()) << "it would never be simulated, so never end";
  Frames(2);
  const float age = parent.Particles()[0].age;
  parent.Play();
  EXPECT_EQ(parent.Particles()[0].age, age) << "Play while playing changes nothing";
  parent.Pause(false);
  EXPECT_TRUE(parent.IsPaused());
  EXPECT_FALSE(hidden.IsPaused()) << "without children only this system";
}

TEST_F(ParticleSystemTest, SizeAndColourRunFromStartToEndOverTheLifetime) {
  ParticleSystem& ps = Make("Splash");
  ps.settings.startSize = 1;
  ps.settings.endSize = 0;
  ps.settings.startColor = Rgba(1, 0, 0, 1);
  ps.settings.endColor = Rgba(0, 0, 1, 0);
  ParticleSystem::Particle p;
  p.lifetime = 2;
  p.age = 0.5f;
  // A quarter of the life is gone (0.5 of 2), so size and colour have moved a quarter of the way,
  // alpha included: red 1 to 0.75, blue 0 to 0.25.
  EXPECT_FLOAT_EQ(ps.SizeAt(p), 0.75f);
  EXPECT_EQ(ps.ColorAt(p), Rgba(0.75f, 0, 0.25f, 0.75f));
  // Unclamped, an age of 3 in a life of 2 would be 1.5 lifetimes and give a size of -0.5.
  p.age = 3;
  EXPECT_FLOAT_EQ(ps.SizeAt(p), 0.0f) << "clamped at the end";
}

}  // namespace
}  // namespace engine
