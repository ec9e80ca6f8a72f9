/*
 * Checks how a manager hands out a fixed list of obstacles by switching their game objects on and
 * off. DisableAll parks them at fixed homes, GetAvalable looks for the first one switched off, and
 * Activate switches one on by index without moving it. The last test confirms through sphere casts
 * that physics follows the same flag.
 */
#include "game/stage/OperatableManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/stage/Operatable.h"
#include "tests/game/stage/StageFixture.h"

namespace {

class OperatableManagerTest : public StageFixture {
 protected:
  OperatableManagerTest() {
    manager = &engine::GameObject::Create("OperatableManager").AddComponent<OperatableManager>();
    for (int i = 0; i < 4; ++i) {
      auto& g = engine::GameObject::Create("Block" + std::to_string(i));
      g.SetLayer(operatableLayer);
      g.GetTransform().SetPosition({3.0f * i, 7, 2});  // wherever the player left them
      g.AddComponent<engine::Rigidbody>().isKinematic = true;
      g.AddComponent<engine::BoxCollider>().size = {4, 1, 1};
      g.AddComponent<Operatable>();
      blocks.push_back(&g);
      manager->operatableList.emplace_back(g);
    }
  }

  OperatableManager* manager;
  std::vector<engine::GameObject*> blocks;
};

TEST_F(OperatableManagerTest, DisableAllParksEveryObstacleInactiveAtItsHome) {
  manager->DisableAll();
  // Homes lie 6 apart starting at x = -6, so index i goes to -6 + 6 * i, for example 12 for index
  // 3.
  const engine::Vec3 homes[] = {{-6, -20, 0}, {0, -20, 0}, {6, -20, 0}, {12, -20, 0}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(blocks[i]->ActiveSelf()) << i;
    EXPECT_EQ(blocks[i]->GetTransform().Position(), homes[i]) << i;
  }
}

TEST_F(OperatableManagerTest, TheFirstInactiveObstacleInListOrderIsAvailable) {
  blocks[2]->SetActive(false);
  blocks[3]->SetActive(false);
  EXPECT_EQ(manager->GetAvalable(), blocks[2]);
  EXPECT_TRUE(manager->IsAvalable());
  blocks[2]->SetActive(true);
  blocks[3]->SetActive(true);
  EXPECT_EQ(manager->GetAvalable(), nullptr);
  EXPECT_FALSE(manager->IsAvalable());
}

TEST_F(OperatableManagerTest, AvailabilityReadsTheOwnActiveFlag) {
  // Under an inactive parent an obstacle is inactive in the hierarchy, yet still in use.
  auto& parent = engine::GameObject::Create("Field");
  blocks[0]->GetTransform().SetParent(&parent.GetTransform());
  parent.SetActive(false);
  // A free obstacle later in the list makes the difference visible: a check of the hierarchy would
  // return block 0 first.
  blocks[1]->SetActive(false);
  EXPECT_EQ(manager->GetAvalable(), blocks[1]);
}

TEST_F(OperatableManagerTest, ActivateBringsOutOneObstacleWhereItStands) {
  manager->DisableAll();
  manager->Activate(1);
  EXPECT_TRUE(blocks[1]->ActiveSelf());
  EXPECT_EQ(blocks[1]->GetTransform().Position(), engine::Vec3(0, -20, 0));
  // With four obstacles, 4 is the first index past the end; such indices, and negative ones, must
  // change nothing. Block 1 is left out of the check because it is already active.
  for (int idx : {5, 4, -1}) {
    manager->Activate(idx);
    for (int i : {0, 2, 3}) EXPECT_FALSE(blocks[i]->ActiveSelf()) << "Activate(" << idx << ")";
  }
}

TEST_F(OperatableManagerTest, AParkedObstacleLeavesThePhysicsWorld) {
  manager->DisableAll();
  Frames(1);
  // The cast runs along z through (0, -20, 0), the home of index 1, so the miss here and the hit
  // after Activate(1) differ only in whether that obstacle is active.
  EXPECT_FALSE(engine::Physics::SphereCast({0, -20, -10}, 0.5f, {0, 0, 1}, 20));
  manager->Activate(1);
  Frames(1);
  auto hit = engine::Physics::SphereCast({0, -20, -10}, 0.5f, {0, 0, 1}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->transform, &blocks[1]->GetTransform());
}

}  // namespace
