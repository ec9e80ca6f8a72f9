/*
 * Puts real blocks and balls into the physics field and steps it frame by frame, checking what a
 * block sounds, shows and collides with. Sounds are read from the shared `played` list, which
 * grows in call order, so each expectation covers everything heard since the test began. Light is
 * read back from the colour of the block's material. State is changed by direct calls such as
 * picking or parking, and the frames run afterwards let contacts and fades happen.
 */
#include "game/stage/Operatable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/MeshRenderer.h"

#include "tests/game/stage/PlayFieldFixture.h"

namespace {

class OperatableTest : public PlayFieldFixture {
 protected:
  /// A block with a renderer of its own material, grey at rest and warm when lit.
  Operatable& MakeLitBlock(engine::Vec3 at) {
    engine::GameObject& g = MakeBlock(at);
    auto& renderer = g.AddComponent<engine::MeshRenderer>();
    renderer.material = std::make_shared<engine::Material>();
    // Lit reads this colour back, so it must start at IDLE for an untouched block to measure 0.
    renderer.material->color = IDLE;
    auto& operatable = *g.GetComponent<Operatable>();
    operatable.render = &renderer;
    operatable.idleColor = IDLE;
    operatable.litColor = LIT;
    return operatable;
  }
  /// How far the block's colour stands from rest towards lit, 0 to 1 (by its red).
  static float Lit(const Operatable& o) { return (o.render->material->color.r - IDLE.r) / (LIT.r - IDLE.r); }

  static constexpr engine::Rgba IDLE{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Rgba LIT{1.0f, 0.9f, 0.4f, 1};
};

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
  // Clears the speed left from before the move, so the second fall starts from rest.
  ball.ballRigidbody->SetVelocity({});
  Frames(30);
  EXPECT_EQ(Played("Operatable"), 2);
  EXPECT_EQ(played.size(), 2u) << "nothing else sounded";
}

TEST_F(OperatableTest, AHeldBlockStaysLitUntilLetGoThenFadesAndEachMomentSounds) {
  Operatable& block = MakeLitBlock({0, -10, 0});
  block.Drop();
  EXPECT_TRUE(played.empty()) << "letting go of a block not held does nothing";
  block.Pick();
  EXPECT_EQ(played, (std::vector<std::string>{"Pick"}));
  Frames(30);
  EXPECT_FLOAT_EQ(Lit(block), 1) << "lit as long as it is held";
  block.Drop();
  EXPECT_EQ(played, (std::vector<std::string>{"Pick", "Drop"}));
  Frames(4);
  EXPECT_GT(Lit(block), 0.1f);
  EXPECT_LT(Lit(block), 0.9f) << "fading";
  // The cast drops a fraction of a frame; the 4 frames already run make up for it.
  Frames(static_cast<int>(Operatable::DROP_FADE * 30));
  EXPECT_FLOAT_EQ(Lit(block), 0) << "at rest once the fade is over";
  EXPECT_EQ(played.size(), 2u);
}

TEST_F(OperatableTest, AGrantedBlockArrivesWithABurstAndALightThatPulsesOut) {
  Operatable& block = MakeLitBlock({6, -10, 0});
  block.Arrive();
  EXPECT_EQ(played, (std::vector<std::string>{"Drop"}));
  std::vector<SplashEffect*> bursts = Effects("EffArrive");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(bursts[0]->plays, 1);
  const engine::Vec3 at = bursts[0]->GetTransform().Position();
  EXPECT_EQ(at.x, 6);
  EXPECT_EQ(at.y, -10);
  EXPECT_LT(at.z, -0.5f) << "in front of the block's face, which is half its depth before it";
  // Brightness over the arrival: it must dim and light up again before it goes out.
  std::vector<float> light;
  for (int i = 0; i < static_cast<int>(Operatable::ARRIVE_FADE * 30) + 2; ++i) {
    Frames(1);
    light.push_back(Lit(block));
  }
  int rises = 0;
  // Adds 1 for each sample brighter than the one before by more than 0.01, which ignores rounding
  // noise. Samples 0.8, 0.3, 0.6 count one rise; a plain fade counts none.
  for (std::size_t i = 1; i < light.size(); ++i) rises += light[i] > light[i - 1] + 0.01f;
  EXPECT_GT(rises, 0) << "it pulses rather than only fading";
  EXPECT_FLOAT_EQ(light.back(), 0);
}

TEST_F(OperatableTest, ABlockParkedWhileHeldIsAtRestAndUnlitWhenItComesBack) {
  Operatable& block = MakeLitBlock({0, -10, 0});
  block.Pick();
  // No frame runs before the checks, so parking itself must end the hold and put out the light.
  block.GetGameObject().SetActive(false);
  EXPECT_FALSE(block.Held());
  EXPECT_FLOAT_EQ(Lit(block), 0);
  block.GetGameObject().SetActive(true);
  Frames(3);
  EXPECT_FLOAT_EQ(Lit(block), 0);
  block.Drop();
  EXPECT_EQ(played, (std::vector<std::string>{"Pick"})) << "no drop for a block no longer held";
}

TEST_F(OperatableTest, AParkedObstacleIsNotHit) {
  engine::GameObject& block = MakeBlock({0, -10, 0});
  block.SetActive(false);
  Ball& ball = manager->Generate({0, -6, 0}, ColorType::Red);
  Frames(30);
  // A ball of radius 0.5 stopped by the block would rest at -9, so below -10 it has passed
  // through.
  EXPECT_LT(ball.GetTransform().Position().y, -10.0f);
  EXPECT_TRUE(played.empty());
}

}  // namespace
