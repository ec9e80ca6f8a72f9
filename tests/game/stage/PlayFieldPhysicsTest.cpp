// The play field's objects are often built in code, component by component; their bodies must
// come out as set up, whatever the order of the calls within a frame.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/stage/StageFixture.h"

namespace {

class PlayFieldPhysicsTest : public StageFixture {};

TEST_F(PlayFieldPhysicsTest, SettingsMadeAfterAddComponentShapeTheBody) {
  auto& ball = engine::GameObject::Create("Ball");
  ball.GetTransform().SetPosition({0, 10, 0});
  ball.AddComponent<engine::SphereCollider>().radius = 1.0f;
  ball.AddComponent<engine::Rigidbody>();  // after the collider
  auto& bar = engine::GameObject::Create("Bar");
  bar.AddComponent<engine::BoxCollider>().size = {8, 1, 1};
  bar.SetLayer(operatableLayer);

  // A cast sees the bar at once, with its size and layer: 3.9 from its centre is on it.
  auto hit = engine::Physics::SphereCast({3.9f, 0, -10}, 0.1f, {0, 0, 1}, 20,
                                         engine::PhysicsLayers::Bit(operatableLayer));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform, &bar.GetTransform());

  Frames(30);
  EXPECT_LT(ball.GetTransform().Position().y, 10.0f) << "the ball is dynamic";
  Frames(60);
  EXPECT_NEAR(ball.GetTransform().Position().y, 1.5f, 0.05f) << "a 1 m ball resting on the bar";
}

TEST_F(PlayFieldPhysicsTest, ABadShapeIsReportedAndTheRestOfTheWorldGoesOn) {
  auto& bad = engine::GameObject::Create("Broken");
  bad.AddComponent<engine::SphereCollider>().radius = 0;
  auto& ball = engine::GameObject::Create("Ball");
  ball.GetTransform().SetPosition({5, 10, 0});
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<engine::SphereCollider>();
  Frames(10);
  EXPECT_LT(ball.GetTransform().Position().y, 9.5f);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "reported once, not every step";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "Broken: Failed to add body " +
                               std::to_string(bad.GetComponent<engine::SphereCollider>()->Id().Packed()) +
                               ": sphere radius must be > 0 (got 0.000000)."));
}

}  // namespace
