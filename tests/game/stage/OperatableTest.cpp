/*
 * Checks that an obstacle sounds once for each new contact with a ball, stays silent while the
 * ball rests on it, and takes no contact while inactive.
 */
#include "game/stage/Operatable.h"

#include <gtest/gtest.h>

#include "tests/game/stage/PlayFieldFixture.h"

namespace {

class OperatableTest : public PlayFieldFixture {};

TEST_F(OperatableTest, ABallHittingAnObstacleKnocksOncePerNewContact) {
  MakeBlock({0, -10, 0});
  Ball& ball = manager->Generate({0, -6, 0}, ColorType::Red);
  Frames(30);
  EXPECT_EQ(Played("Operatable"), 1);
  EXPECT_NEAR(ball.GetTransform().Position().y, -9.0f, 0.05f) << "it came to rest on the block";
  Frames(60);
  EXPECT_EQ(Played("Operatable"), 1) << "resting is one contact";

  // Lifted and dropped again: a new contact.
  ball.GetTransform().SetPosition({0, -6, 0});
  // Clearing the velocity makes the second drop start from rest.
  ball.ballRigidbody->SetVelocity({});
  Frames(30);
  EXPECT_EQ(Played("Operatable"), 2);
  EXPECT_EQ(played.size(), 2u) << "nothing else sounded";
}

TEST_F(OperatableTest, AParkedObstacleIsNotHit) {
  engine::GameObject& block = MakeBlock({0, -10, 0});
  block.SetActive(false);
  Ball& ball = manager->Generate({0, -6, 0}, ColorType::Red);
  Frames(30);
  // An active block would have stopped the ball's centre at -9.
  EXPECT_LT(ball.GetTransform().Position().y, -10.0f);
  EXPECT_TRUE(played.empty());
}

}  // namespace
