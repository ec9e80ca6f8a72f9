/*
 * Sends press, drag and release events to Game by hand and checks which obstacle gets selected and
 * where it moves. Test points are world points on the plane z = 0, which the camera turns into
 * screen points and Game has to turn back through rays. Picking goes through physics, so a frame
 * runs after an obstacle is created or moved and before a press is meant to find it; a drag writes
 * the transform and can be checked at once.
 */
#include "game/stage/Game.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/stage/Operatable.h"
#include "tests/game/stage/StageFixture.h"

namespace {

class GameTest : public StageFixture {
 protected:
  GameTest() {
    auto& cam = engine::GameObject::Create("MainCamera");
    cam.GetTransform().SetPosition({0, 0, -50});
    camera = &cam.AddComponent<engine::Camera>();
    game = &engine::GameObject::Create("Game").AddComponent<Game>();
    game->OnUp = [this] { ++ups; };
    block = &MakeBlock("Block", {0, 0, 1}, operatableLayer);
    // One frame brings the new block into the physics world, so that the first press of a test can
    // hit it.
    Frames(1);
  }

  /// A kinematic 4 x 1 x 1 bar, the way obstacles are made.
  static engine::GameObject& MakeBlock(const char* name, engine::Vec3 at, int layer) {
    auto& g = engine::GameObject::Create(name);
    g.SetLayer(layer);
    g.GetTransform().SetPosition(at);
    g.AddComponent<engine::Rigidbody>().isKinematic = true;
    g.AddComponent<engine::BoxCollider>().size = {4, 1, 1};
    g.AddComponent<Operatable>();
    return g;
  }

  /// The screen point over a point of the plane z = 0.
  engine::Vec2 Screen(engine::Vec3 world) const {
    engine::Vec3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }

  // x and y have been through the projection to the screen and back, so they get a tolerance; z
  // must come out exactly as it was, since a drag has no business changing it.
  static void ExpectAt(const engine::GameObject& g, engine::Vec3 p) {
    engine::Vec3 q = g.GetTransform().Position();
    EXPECT_NEAR(q.x, p.x, 1e-3);
    EXPECT_NEAR(q.y, p.y, 1e-3);
    EXPECT_EQ(q.z, p.z);
  }

  engine::Camera* camera;
  Game* game;
  engine::GameObject* block;
  int ups = 0;
};

TEST_F(GameTest, ADraggedObstacleFollowsTheFingerOnThePlaneAndKeepsItsZ) {
  game->Down(Screen({0.5f, 0.2f, 0}));
  EXPECT_EQ(game->SelectOperatable(), &block->GetTransform());
  // The block moves by the finger's travel and does not jump to the finger: from (0.5, 0.2) to
  // (3.5, -1.8) is (3, -2), added to the start (0, 0).
  game->Drag(Screen({3.5f, -1.8f, 0}));
  ExpectAt(*block, {3, -2, 1});
  game->Drag(Screen({1.5f, 4.2f, 0}));
  ExpectAt(*block, {1, 4, 1});
  game->Up(Screen({1.5f, 4.2f, 0}));
  EXPECT_EQ(ups, 1);
  EXPECT_FALSE(game->SelectOperatable());
  // The body follows the transform at the next step: a new press finds it where it was left.
  Frames(1);
  game->Down(Screen({1, 4, 0}));
  EXPECT_EQ(game->SelectOperatable(), &block->GetTransform());
}

TEST_F(GameTest, ADragWhoseRayMissesThePlaneIsSkippedAndTheNextCatchesUp) {
  game->Down(Screen({0, 0, 0}));
  game->Drag(Screen({2, 0, 0}));
  ExpectAt(*block, {2, 0, 1});
  // The screen point depends on where the camera stands, so it is worked out before the camera
  // moves.
  engine::Vec2 later = Screen({5, 3, 0});
  // Behind the plane, every ray leaves it behind: this event moves nothing.
  camera->GetTransform().SetPosition({0, 0, 10});
  game->Drag(Screen({7, -3, 0}));
  ExpectAt(*block, {2, 0, 1});
  camera->GetTransform().SetPosition({0, 0, -50});
  // Travel is measured from the last point that hit the plane, (2, 0), so the step is (3, 3) and
  // ends at (5, 3). A skipped event must leave that point alone.
  game->Drag(later);
  ExpectAt(*block, {5, 3, 1});
}

TEST_F(GameTest, APressPickingNothingLeavesDragsWithoutEffectAndTheReleaseStillRuns) {
  struct Case {
    const char* what;
    engine::Vec3 press;
  };
  // The bar is 4 wide and centred on 0, so it ends at x = 2 and a press at 4.5 is 2.5 away.
  const Case cases[] = {
      {"empty field", {10, 10, 0}},
      {"2.5 beside the bar, outside the touch radius", {4.5f, 0, 0}},
  };
  for (const Case& c : cases) {
    game->Down(Screen(c.press));
    EXPECT_FALSE(game->SelectOperatable()) << c.what;
    game->Drag(Screen(c.press + engine::Vec3(3, 3, 0)));
    ExpectAt(*block, {0, 0, 1});
    game->Up(Screen(c.press));
  }
  // One release for each of the two cases: OnUp runs even when nothing was held.
  EXPECT_EQ(ups, 2);
}

TEST_F(GameTest, APressPicksWithinTwoUnitsOfTheFingerAndOnlyOnTheOperatableLayer) {
  // A wall on the default layer stands between the camera and the bar.
  engine::GameObject& wall = engine::GameObject::Create("Wall");
  // The wall covers the ray to the bar, so a pick that ignored layers would meet it first.
  wall.GetTransform().SetPosition({0, 0, -10});
  wall.AddComponent<engine::BoxCollider>().size = {40, 40, 1};
  engine::GameObject& other = MakeBlock("Other", {0, 10, 0}, operatableLayer);
  Frames(1);
  game->Down(Screen({3.5f, 0, 0}));  // 1.5 beside the bar's end
  EXPECT_EQ(game->SelectOperatable(), &block->GetTransform());
  // A second press replaces the selection.
  game->Down(Screen({0, 10, 0}));
  EXPECT_EQ(game->SelectOperatable(), &other.GetTransform());
  // An inactive obstacle cannot be picked.
  other.SetActive(false);
  // No frame runs after the deactivation, so the pick has to respect it at once; the press also
  // clears the earlier selection instead of keeping it.
  game->Down(Screen({0, 10, 0}));
  EXPECT_FALSE(game->SelectOperatable());
}

TEST_F(GameTest, LeavingThePanelReleasesLikeLiftingTheFinger) {
  game->Down(Screen({0, 0, 0}));
  ASSERT_EQ(game->SelectOperatable(), &block->GetTransform());
  game->Up({539, 959});  // the exit event, where the finger left the panel
  EXPECT_EQ(ups, 1);
  // The release has cleared the selection, so this drag finds nothing to move.
  game->Drag(Screen({4, 4, 0}));
  ExpectAt(*block, {0, 0, 1});
}

TEST_F(GameTest, TheObstacleHeldIsTheOneWhoseOperatableIsPickedUpAndASecondPressLetsItGo) {
  Operatable& first = *block->GetComponent<Operatable>();
  Operatable& second = *MakeBlock("Other", {0, 10, 0}, operatableLayer).GetComponent<Operatable>();
  Frames(1);
  game->Down(Screen({0, 0, 0}));
  EXPECT_TRUE(first.Held());
  EXPECT_FALSE(second.Held());
  // No Up comes between the two presses, so Down itself has to let go of the first obstacle before
  // taking the second.
  game->Down(Screen({0, 10, 0}));
  EXPECT_FALSE(first.Held()) << "the press that replaces the selection lets the first go";
  EXPECT_TRUE(second.Held());
  game->Up(Screen({0, 10, 0}));
  EXPECT_FALSE(second.Held());
  game->Down(Screen({10, 10, 0}));
  EXPECT_FALSE(first.Held() || second.Held()) << "a press on nothing picks nothing up";
}

TEST_F(GameTest, WithoutOnUpAReleaseOnlyLetsGo) {
  // An unset callback is a valid state: Up must check it before the call and still clear the
  // selection.
  game->OnUp = nullptr;
  game->Down(Screen({0, 0, 0}));
  game->Up(Screen({0, 0, 0}));
  EXPECT_FALSE(game->SelectOperatable());
}

}  // namespace
