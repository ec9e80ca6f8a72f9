// Transforms moved by code, or objects moved to another layer, move their bodies at the next step however
// the move reached them, and nothing else; bodies are built at the first step their objects are active at.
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

using engine::GameObject;
using engine::Vec3;

// Runs a real engine with a physics system and compares the bodies in its world with what was done
// to their objects. The tests share one path: Bar builds an object with a unit box, a frame lets
// the system build the body, code then changes the object or the world, and further frames carry
// the change over. That first frame matters, since until it has run a collider has no body whose
// pose or layer could be read.
class BodiesFollowCodeTest : public ::testing::Test {
 protected:
  BodiesFollowCodeTest() { engine::Time::SetTargetFrameRate(50); }  // one step a frame

  // The position is set after parenting and counts in world space: a bar at {30, 10, 0} under a
  // ball at {20, 10, 0} hangs 10 m beside it. A test may still change the returned box's size
  // before the next frame, because the body is not built yet.
  engine::BoxCollider& Bar(const std::string& name, Vec3 at, engine::Transform* parent = nullptr) {
    GameObject& g = GameObject::Create(name, parent);
    g.GetTransform().SetPosition(at);
    auto& box = g.AddComponent<engine::BoxCollider>();
    box.size = {1, 1, 1};
    return box;
  }
  Vec3 BodyAt(const engine::Collider& c) { return physics.World().GetPose(c.Body()).position; }

  // Declared before the engine, so it is there before the engine is constructed and outlives its
  // destruction.
  engine::CaptureLogSink log;
  engine::Engine engine;
  engine::PhysicsSystem& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
};

void ExpectAt(Vec3 body, Vec3 expected) {
  EXPECT_FLOAT_EQ(body.x, expected.x);
  EXPECT_FLOAT_EQ(body.y, expected.y);
  EXPECT_FLOAT_EQ(body.z, expected.z);
}

}  // namespace

TEST_F(BodiesFollowCodeTest, ABodyFollowsItsTransformMovedDirectlyThroughAParentOrUnderAFallingBody) {
  GameObject& holder = GameObject::Create("Holder");
  GameObject& ball = GameObject::Create("Ball");
  ball.GetTransform().SetPosition({20, 10, 0});
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<engine::SphereCollider>();
  engine::BoxCollider& direct = Bar("Direct", {0, 0, 0});
  engine::BoxCollider& held = Bar("Held", {5, 0, 0}, &holder.GetTransform());
  engine::BoxCollider& carried = Bar("Carried", {30, 10, 0}, &ball.GetTransform());  // 10 m beside the ball
  engine::BoxCollider& still = Bar("Still", {-5, 0, 0});
  engine.Frame();

  direct.GetTransform().SetPosition({0, 3, 0});
  holder.GetTransform().SetPosition({0, -2, 0});
  // About ten steps of 0.02 s drop the ball by roughly 0.2 m, enough to pass the 9.9 bound below.
  for (int i = 0; i < 9; ++i) engine.Frame();
  // The ball's step moves the bar's transform; the bar's body follows before the next step.
  const Vec3 ballBefore = ball.GetTransform().Position();
  engine.Frame();

  ExpectAt(BodyAt(direct), {0, 3, 0});
  // Only the holder was moved, by -2 in y, so the bar's own SetPosition plays no part in this
  // change.
  ExpectAt(BodyAt(held), {5, -2, 0});
  ASSERT_LT(ballBefore.y, 9.9f) << "the ball falls";
  // Compared with the ball's position before the last frame: that frame placed the bar's body
  // first and then lowered the ball further.
  ExpectAt(BodyAt(carried), ballBefore + Vec3{10, 0, 0});
  ExpectAt(BodyAt(still), {-5, 0, 0});
}

TEST_F(BodiesFollowCodeTest, AnObjectMovedToAnotherLayerMovesItsBodyThere) {
  const int bars = physics.Layers().Register("Bars");
  engine::BoxCollider& bar = Bar("Bar", {0, 0, 0});
  engine.Frame();
  bar.GetGameObject().SetLayer(bars);
  EXPECT_EQ(physics.World().GetLayer(bar.Body()), 0) << "not before the step";
  engine.Frame();
  EXPECT_EQ(physics.World().GetLayer(bar.Body()), bars);
}

TEST_F(BodiesFollowCodeTest, ABodyDisabledInTheWorldWhenItsTransformMovedIsMovedOnceItIsBack) {
  engine::BoxCollider& bar = Bar("Bar", {0, 0, 0});
  engine.Frame();
  // Switched off in the world only; the object itself stays active, so its transform is still free
  // to move.
  physics.World().SetEnabled(bar.Body(), false);
  bar.GetTransform().SetPosition({0, 4, 0});
  engine.Frame();
  // A second frame with the body off shows that the pending move outlasts more than one step.
  engine.Frame();
  physics.World().SetEnabled(bar.Body(), true);
  engine.Frame();
  ExpectAt(BodyAt(bar), {0, 4, 0});
}

TEST_F(BodiesFollowCodeTest, AnObjectMovedAndDestroyedBeforeTheStepLeavesTheOthersToMove) {
  engine::BoxCollider& gone = Bar("Gone", {0, 0, 0});
  engine::BoxCollider& kept = Bar("Kept", {3, 0, 0});
  engine::BoxCollider& failed = Bar("Failed", {6, 0, 0});
  failed.size = {0, 1, 1};  // a bad shape: never built, off the list, its transform unwatched
  engine.Frame();
  gone.GetTransform().SetPosition({0, 1, 0});
  kept.GetTransform().SetPosition({3, 1, 0});
  failed.GetTransform().SetPosition({6, 1, 0});
  // Both objects go while their moves are still pending, one with a body and one that never got
  // any.
  engine::Destroy(gone.GetGameObject());
  engine::Destroy(failed.GetGameObject());
  engine.Frame();
  engine.Frame();
  ExpectAt(BodyAt(kept), {3, 1, 0});
  EXPECT_EQ(physics.World().BodyCount(), 1u);
}

TEST_F(BodiesFollowCodeTest, ABodyWaitsForItsObjectToBeActiveAndAFailedOneIsBuiltWhenActivatedAgain) {
  GameObject& waiting = GameObject::Create("Waiting");
  // Deactivated before the collider is added, so no step ever finds this box active.
  waiting.SetActive(false);
  auto& waitingBox = waiting.AddComponent<engine::BoxCollider>();
  engine::BoxCollider& bad = Bar("Bad", {0, 5, 0});
  bad.size = {0, 1, 1};
  engine.Frame();
  engine.Frame();
  EXPECT_TRUE(waitingBox.Body().IsNull());
  EXPECT_TRUE(bad.Body().IsNull());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u) << "the bad shape is reported once";

  waiting.SetActive(true);
  bad.size = {1, 1, 1};
  // Correcting the size comes first; switching off and on, with no frame between, is then what
  // gets the body built.
  bad.GetGameObject().SetActive(false);
  bad.GetGameObject().SetActive(true);
  engine.Frame();
  EXPECT_TRUE(physics.World().IsValid(waitingBox.Body()));
  // Fatal on failure, because the pose read next needs a body that exists.
  ASSERT_TRUE(physics.World().IsValid(bad.Body()));
  ExpectAt(BodyAt(bad), {0, 5, 0});
}
