// Colliders and rigid bodies built in code, component by component: their bodies come out as set
// up, whatever the order of the calls within a frame, and a bad one is reported once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace {

class ColliderTest : public ::testing::Test {
 protected:
  ColliderTest() { engine::Time::SetTargetFrameRate(30); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  engine::CaptureLogSink log;
  engine::Engine engine;
  engine::PhysicsSystem& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  int barLayer = physics.Layers().Register("Bars");
};

}  // namespace

TEST_F(ColliderTest, SettingsMadeAfterAddComponentShapeTheBody) {
  auto& ball = engine::GameObject::Create("Ball");
  ball.GetTransform().SetPosition({0, 10, 0});
  ball.AddComponent<engine::SphereCollider>().radius = 1.0f;
  ball.AddComponent<engine::Rigidbody>();  // after the collider
  auto& bar = engine::GameObject::Create("Bar");
  bar.AddComponent<engine::BoxCollider>().size = {8, 1, 1};
  bar.SetLayer(barLayer);

  // A cast sees the bar at once, with its size and layer: 3.9 from its centre is on it.
  auto hit =
      engine::Physics::SphereCast({3.9f, 0, -10}, 0.1f, {0, 0, 1}, 20, engine::PhysicsLayers::Bit(barLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform, &bar.GetTransform());

  Frames(30);
  EXPECT_LT(ball.GetTransform().Position().y, 10.0f) << "the ball is dynamic";
  Frames(60);
  EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.05f) << "a 1 m ball resting on the bar";
}

TEST_F(ColliderTest, ABadShapeIsReportedOnceAndTheRestOfTheWorldGoesOn) {
  auto& bad = engine::GameObject::Create("Broken");
  bad.AddComponent<engine::SphereCollider>().radius = 0;
  auto& ball = engine::GameObject::Create("Ball");
  ball.GetTransform().SetPosition({5, 10, 0});
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<engine::SphereCollider>();
  Frames(10);
  EXPECT_LT(ball.GetTransform().Position().y, 9.5f);
  EXPECT_EQ(
      log.Texts(engine::LogLevel::Error),
      std::vector<std::string>{"Broken: Failed to add body " +
                               std::to_string(bad.GetComponent<engine::SphereCollider>()->Id().Packed()) +
                               ": sphere radius must be > 0 (got 0.000000)."})
      << "reported once, not every step";
}
