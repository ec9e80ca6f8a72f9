// The physics system in a running engine: contact dispatch to the components of both objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

/// Counts contact begins; throws what is not a std::exception when asked to.
class Toucher : public engine::Component {
 public:
  explicit Toucher(bool throws) : throws_(throws) {}
  void OnContactBegin(const engine::Collision&) override {
    // Counted before the throw, so a handler that fails still shows it was called.
    ++touches;
    // An int slips past a catch of std::exception, so the dispatcher needs a catch-all to survive
    // it.
    if (throws_) throw 7;
  }
  int touches = 0;

 private:
  bool throws_;
};

// Member order matters: the log sink exists before the engine and outlives it, and the engine must
// be built before the system is added to it. The constructor body, which sets 50 frames per
// second, runs after all of them.
class PhysicsSystemTest : public ::testing::Test {
 protected:
  PhysicsSystemTest() { engine::Time::SetTargetFrameRate(50); }

  engine::CaptureLogSink log;
  engine::Engine engine;
  engine::PhysicsSystem& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
};

}  // namespace

TEST_F(PhysicsSystemTest, AContactHandlerThrowingAnythingIsLoggedAndTheOtherSideStillHearsOfIt) {
  engine::GameObject& floor = engine::GameObject::Create("Floor");
  floor.AddComponent<engine::BoxCollider>().size = {10, 1, 1};
  // The throwing handler is added ahead of the quiet one on the same object, so the test can tell
  // whether a failure cuts off the handlers after it.
  Toucher& floorFirst = floor.AddComponent<Toucher>(true);
  Toucher& floorSecond = floor.AddComponent<Toucher>(false);
  engine::GameObject& ball = engine::GameObject::Create("Ball");
  ball.GetTransform().SetPosition({0, 2, 0});
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<engine::SphereCollider>();
  Toucher& ballSide = ball.AddComponent<Toucher>(false);

  // Stops at the first touch, or after 50 frames, one second at the target rate, so a missed
  // contact fails instead of hanging.
  for (int i = 0; i < 50 && ballSide.touches == 0; ++i) engine.Frame();
  EXPECT_EQ(ballSide.touches, 1);
  EXPECT_EQ(floorFirst.touches, 1);
  EXPECT_EQ(floorSecond.touches, 1) << "the next handler on the failing object still runs";
  // Exact list: one error, prefixed with the name of the object whose handler threw.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Floor: unknown failure"});
}

TEST(PhysicsWithoutSystem, CastsHitNothingAndSaySoOnce) {
  engine::CaptureLogSink log;
  engine::Engine engine;
  // The box sits at the origin, in the path of both casts, so the misses come from the absent
  // system and not from an empty scene.
  engine::GameObject::Create("Box").AddComponent<engine::BoxCollider>();
  EXPECT_FALSE(engine::Physics::SphereCast({0, 0, -5}, 0.5f, {0, 0, 1}, 10));
  EXPECT_FALSE(engine::Physics::Raycast({0, 0, -5}, {0, 0, 1}, 10));
  EXPECT_EQ(engine::Physics::NameToLayer("Default"), -1);
  // Two casts and a layer lookup leave a single message, so the second cast does not repeat it and
  // the lookup adds none.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{
                "Physics: Failed to cast: the engine has no physics system, so casts hit nothing."});
}
