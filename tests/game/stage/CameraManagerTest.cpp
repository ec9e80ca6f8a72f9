/*
 * Checks that a camera rig moves to a reserved position, glides to a focus point and turns screen
 * points into rays. The camera is a child of the rig, so moving the manager's object carries the
 * camera along. Reserved positions wait for a physics step, while focus moves run over frames and
 * call back at the end.
 */
#include "game/stage/CameraManager.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace {

class CameraManagerTest : public EngineFixture {
 protected:
  CameraManagerTest() {
    auto& rig = engine::GameObject::Create("Rig");
    manager = &rig.AddComponent<Utils::CameraManager>();
    auto& cam = engine::GameObject::Create("Camera", &rig.GetTransform());
    camera = &cam.AddComponent<engine::Camera>();
    manager->SetCamera(camera);
  }
  Utils::CameraManager* manager;
  engine::Camera* camera;
};

TEST_F(CameraManagerTest, TheLastReservationWinsAtTheNextPhysicsStep) {
  manager->ReservePosition({1, 2, 3});
  manager->ReservePosition({4, 5, 6});
  EXPECT_EQ(manager->GetTransform().Position(), engine::Vec3(0, 0, 0)) << "not before the step";
  Frames(2);  // the first frame starts the component, the second steps physics
  EXPECT_EQ(manager->GetTransform().Position(), engine::Vec3(4, 5, 6));
  EXPECT_FALSE(manager->ReservedFlag());
}

TEST_F(CameraManagerTest, FocusLookingDownBringsThePointUnderTheCameraAtTheRigsHeight) {
  manager->SetPosition({0, 10, 0});
  camera->GetTransform().SetRotation(engine::Quat::Euler(90, 0, 0));  // forward (0, -1, 0)
  int finished = 0;
  manager->SetFocus({3, 0, 5}, 1.0f, [&] { ++finished; });
  // At 30 frames a second the 1 s move takes 30 frames; one more leaves a margin.
  Frames(31);
  // Going back from (3, 0, 5) against the view direction (0, -1, 0) until the rig's height of 10
  // is reached gives (3, 10, 5).
  engine::Vec3 p = manager->GetTransform().Position();
  EXPECT_NEAR(p.x, 3, 1e-4);
  EXPECT_NEAR(p.y, 10, 1e-4);
  EXPECT_NEAR(p.z, 5, 1e-4);
  EXPECT_EQ(finished, 1);
}

TEST_F(CameraManagerTest, FocusWithALevelCameraDoesNothing) {
  manager->SetPosition({0, 10, 0});
  int finished = 0;
  // A level view direction has no vertical part, so no distance along it links height 10 to the
  // point at height 0. The request is dropped, callback included.
  manager->SetFocus({3, 0, 5}, 0.5f, [&] { ++finished; });
  Frames(30);
  EXPECT_EQ(manager->GetTransform().Position(), engine::Vec3(0, 10, 0));
  EXPECT_EQ(finished, 0);
}

TEST_F(CameraManagerTest, DestroyingTheRigDuringAFocusMoveStopsItWithoutCallback) {
  manager->SetPosition({0, 10, 0});
  camera->GetTransform().SetRotation(engine::Quat::Euler(90, 0, 0));
  int finished = 0;
  manager->SetFocus({3, 0, 5}, 1.0f, [&] { ++finished; });
  Frames(5);
  engine::Destroy(manager->GetGameObject());
  // The move had about 25 frames left, so 40 would be enough for a surviving move to call back.
  Frames(40);
  EXPECT_EQ(finished, 0);
}

TEST_F(CameraManagerTest, ScreenPointToRayGoesThroughTheScreenCentreAlongForward) {
  manager->SetPosition({0, 0, -10});
  engine::Ray r = manager->ScreenPointToRay({270, 480, 0});
  EXPECT_NEAR(r.direction.z, 1, 1e-5);
  EXPECT_NEAR(r.origin.x, 0, 1e-4);
}

}  // namespace
