// The effect factory and manager together: reuse by name, the sweep, and the two effect kinds.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/effect/EffectDecal.h"
#include "game/effect/EffectFactory.h"
#include "game/effect/EffectManager.h"
#include "game/effect/EffectParticle.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr float SPLASH_LIFETIME = 0.5f;  // 15 frames at 30 fps
// The 15 frames of the splash plus three to spare, which leaves room for the sweep to run after
// the effect ends.
constexpr int ENOUGH_TO_END = 18;

// Each test gets a new engine and manager, while the factory is a single instance for the process.
// A splash covers the particle kind of effect and a scorch the decal kind.
class EffectTest : public EngineFixture {
 protected:
  EffectTest() {
    manager = &engine::GameObject::Create("EffectManager").AddComponent<EffectManager>();
    // A splash: a listed system on the root, and a child system reached only "with children".
    engine::Resources::Register<engine::Template>(
        "Effects/EffSplash",
        engine::Template::Make<engine::Transform>("EffSplash", [](engine::GameObject& root) {
          auto& effect = root.AddComponent<EffectParticle>();
          auto& main = root.AddComponent<engine::ParticleSystem>();
          main.settings.lifetime = SPLASH_LIFETIME;
          main.settings.burstCount = 6;
          auto& drops = engine::GameObject::Create("Drops", &root.GetTransform())
                            .AddComponent<engine::ParticleSystem>();
          // Half the root's lifetime, about 7 frames, so tests that compare the drops have to stop
          // the effect before then.
          drops.settings.lifetime = SPLASH_LIFETIME / 2;
          drops.settings.burstCount = 3;
          // The child is left out of the list on purpose: it plays and pauses only if the effect
          // passes the call on to children.
          effect.particles.push_back(&main);
        }));
    engine::Resources::Register<engine::Template>(
        "Effects/Scorch",
        engine::Template::Make<engine::Transform>("Scorch", [this](engine::GameObject& root) {
          // Hands the same material to each decal made from this template, which is what the
          // shared sprite test relies on.
          root.AddComponent<EffectDecal>().material = decalMaterial;
        }));
  }

  static engine::ParticleSystem& Main(engine::GameObject* effect) {
    return *effect->GetComponent<engine::ParticleSystem>();
  }
  // Finds the child by name, so the name must match the one given in the template above.
  static engine::ParticleSystem& Drops(engine::GameObject* effect) {
    return *effect->GetTransform().Find("Drops")->GetGameObject().GetComponent<engine::ParticleSystem>();
  }

  // Outlives the engine of any one test, so it must not carry instances or templates over from one
  // test to the next.
  EffectFactory& factory = EffectFactory::Instance();
  EffectManager* manager = nullptr;
  std::shared_ptr<engine::Material> decalMaterial = std::make_shared<engine::Material>();
};

TEST_F(EffectTest, TwoRequestsInOneFrameGiveTwoInstancesThatAreReusedFirstMadeFirst) {
  engine::GameObject* first = factory.Create("EffSplash");
  engine::GameObject* second = factory.Create("EffSplash");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  for (engine::GameObject* go : {first, second}) {
    EXPECT_EQ(go->Name(), "EffSplash") << "no \"(Clone)\" in the name";
    EXPECT_EQ(go->GetTransform().Parent(), &manager->GetTransform());
    // Both are played so that they end by running out, and not by being swept as unplayed.
    go->GetComponent<Effect>()->Play();
  }
  Frames(ENOUGH_TO_END);
  EXPECT_FALSE(first->ActiveSelf());
  EXPECT_FALSE(second->ActiveSelf());
  ASSERT_EQ(manager->EffectList().size(), 2u);
  EXPECT_FALSE(manager->EffectList()[0].use);

  // Taken once both instances are back, so an equal count later proves that they were reused and
  // nothing was built.
  const std::size_t objects = engine.ObjectCount();
  // Containers are searched from the front, so the instance made first is handed out first.
  EXPECT_EQ(factory.Create("EffSplash"), first);
  EXPECT_EQ(factory.Create("EffSplash"), second);
  EXPECT_TRUE(first->ActiveSelf()) << "handed out active";
  EXPECT_TRUE(manager->EffectList()[0].use);
  EXPECT_EQ(engine.ObjectCount(), objects) << "nothing new was made";
}

TEST_F(EffectTest, ARequestWhileTheOnlyInstancePlaysMakesASecond) {
  auto* playing = factory.Create<EffectParticle>("EffSplash");
  ASSERT_NE(playing, nullptr);
  playing->Play();
  Frames(2);
  // Guards the premise: had the first effect ended already, a second instance would prove nothing.
  ASSERT_FALSE(playing->IsEnd());
  auto* next = factory.Create<EffectParticle>("EffSplash");
  EXPECT_NE(next, playing);
  EXPECT_EQ(manager->EffectList().size(), 2u);
}

// A caller therefore has to play an effect in the frame it was created, or the sweep takes it back
// and may hand it to someone else.
TEST_F(EffectTest, AnUnplayedParticleEffectCountsAsEndedAtTheNextSweep) {
  engine::GameObject* idle = factory.Create("EffSplash");
  Frames(1);
  EXPECT_FALSE(idle->ActiveSelf());
  EXPECT_EQ(factory.Create("EffSplash"), idle);
}

TEST_F(EffectTest, StopIsTakenBackByTheSweepWithItsSystemsPausedAndPlayResumesThem) {
  engine::GameObject* go = factory.Create("EffSplash");
  auto* effect = go->GetComponent<EffectParticle>();
  effect->Play();
  // Three frames are 0.1 s, less than the drops' 0.25 s, so both systems still hold live particles
  // when stopped.
  Frames(3);
  // A copy, since the system's own list is compared with it after the effect has been taken back
  // and played again.
  const std::vector<engine::ParticleSystem::Particle> atStop = Main(go).Particles();
  const std::size_t dropsAtStop = Drops(go).Particles().size();
  // The full burst of 6 set in the template, none of which has expired yet.
  ASSERT_EQ(atStop.size(), 6u);
  effect->Stop();
  // A stopped effect counts as ended even though its particles remain, and that is what lets the
  // sweep take it back.
  EXPECT_TRUE(effect->IsEnd());
  EXPECT_TRUE(Main(go).IsPaused());
  EXPECT_TRUE(Drops(go).IsPaused()) << "children are paused too";
  EXPECT_FALSE(Main(go).IsPlaying());

  Frames(1);
  EXPECT_FALSE(go->ActiveSelf()) << "the sweep took it back";
  EXPECT_FALSE(manager->EffectList()[0].use);

  ASSERT_EQ(factory.Create("EffSplash"), go);
  effect->Play();
  EXPECT_TRUE(Main(go).IsPlaying());
  // Play after Stop resumes instead of restarting; a restart would bring a new burst and reset the
  // positions and ages checked below.
  ASSERT_EQ(Main(go).Particles().size(), atStop.size()) << "no new burst";
  EXPECT_EQ(Drops(go).Particles().size(), dropsAtStop);
  for (std::size_t i = 0; i < atStop.size(); ++i) {
    EXPECT_EQ(Main(go).Particles()[i].position, atStop[i].position) << "particles stayed where they were";
  }
  Frames(1);
  EXPECT_NEAR(Main(go).Particles()[0].age, atStop[0].age + 1.0f / 30, 1e-5) << "ages go on from the stop";
}

TEST_F(EffectTest, ADecalWhoseTargetIsDeactivatedEndsAndGoesBackUnderTheManager) {
  auto& rack = engine::GameObject::Create("Rack");
  auto& ball = engine::GameObject::Create("Ball", &rack.GetTransform());
  // The ball gets a position, a rotation and a scale of its own, so any of them left on the decal
  // after its return would show.
  ball.GetTransform().SetPosition({5, 1, 0});
  ball.GetTransform().SetRotation(engine::Quat::Euler(0, 0, 30));
  ball.GetTransform().SetLocalScale({2, 2, 2});

  auto* decal = factory.Create<EffectDecal>("Scorch");
  ASSERT_NE(decal, nullptr);
  decal->GetTransform().SetPosition({5, 1.5f, 0});
  decal->SetTarget(&ball.GetTransform());
  decal->Play();
  EXPECT_EQ(decal->GetTransform().Parent(), &ball.GetTransform());
  // The local scale stays 1 and is not set to 0.5 to cancel the ball's 2, so the decal takes on
  // the size of its target.
  EXPECT_EQ(decal->GetTransform().LocalScale(), engine::Vec3::One());

  // Only the target's own flag counts: hiding what it stands in leaves the decal on.
  rack.SetActive(false);
  Frames(2);
  EXPECT_FALSE(decal->IsEnd());
  EXPECT_EQ(decal->GetTransform().Parent(), &ball.GetTransform());
  rack.SetActive(true);

  // Deactivating the target itself clears its own flag, unlike hiding the rack, and the next frame
  // ends the decal.
  ball.SetActive(false);
  Frames(1);
  engine::Transform& t = decal->GetTransform();
  EXPECT_TRUE(decal->IsEnd());
  // Moving back under the manager matters for reuse: left under the ball, the decal would stay
  // hidden or be destroyed along with it.
  EXPECT_EQ(t.Parent(), &manager->GetTransform());
  EXPECT_EQ(t.Position(), engine::Vec3::Zero());
  const engine::Quat r = t.Rotation();
  // The square is compared because w = 1 and w = -1 both stand for the identity rotation.
  EXPECT_NEAR(r.w * r.w, 1.0f, 1e-6) << "identity rotation";
  EXPECT_EQ(t.LocalScale(), engine::Vec3::One());
  EXPECT_FALSE(decal->GetGameObject().ActiveSelf());
  EXPECT_FALSE(manager->EffectList()[0].use);
  EXPECT_EQ(factory.Create<EffectDecal>("Scorch"), decal);
}

TEST_F(EffectTest, SetSpriteChangesTheSharedMaterialOfEveryDecal) {
  auto* a = factory.Create<EffectDecal>("Scorch");
  auto* b = factory.Create<EffectDecal>("Scorch");
  auto sprite = std::make_shared<engine::Sprite>(engine::Sprite{"Pictures/Scorch"});
  a->SetSprite(sprite);
  // The sprite was set through `a` and is read through `b`, which works because both point to one
  // material.
  EXPECT_EQ(b->material->mainTexture, sprite);
  // Clears just this decal's pointer; the material itself lives on through its other owners.
  b->material = nullptr;
  EXPECT_THROW(b->SetSprite(sprite), std::runtime_error);
}

TEST_F(EffectTest, ASecondManagerDestroysItselfAndTheFirstStaysInstance) {
  // A Ref turns false when its object is destroyed, so it can be tested afterwards where a raw
  // pointer would dangle.
  engine::Ref<engine::GameObject> second = &engine::GameObject::Create("EffectManager2");
  second->AddComponent<EffectManager>();
  // Checked before any frame runs: the newcomer must not take over the instance even for a moment.
  EXPECT_EQ(EffectManager::Instance().Get(), manager);
  Frames(1);
  EXPECT_FALSE(second) << "destroyed at the end of its first frame";
  EXPECT_EQ(EffectManager::Instance().Get(), manager);
}

TEST_F(EffectTest, AMissingTemplateGivesNoneEveryTimeAndIsSearchedOnce) {
  std::vector<std::string> searched;
  // The loader finds nothing and notes each path asked for, which makes repeated searches visible.
  engine::Resources::RegisterLoader<engine::Template>([&](const std::string& path) {
    searched.push_back(path);
    return std::shared_ptr<engine::Template>();
  });
  EXPECT_EQ(factory.Create("EffNothing"), nullptr);
  EXPECT_EQ(factory.Create("EffNothing"), nullptr);
  EXPECT_EQ(factory.Create<EffectParticle>("EffNothing"), nullptr);
  // Three requests, one of them through the typed form, led to one search, so a miss is remembered
  // as well as a hit.
  EXPECT_EQ(searched, std::vector<std::string>{"Effects/EffNothing"});
  EXPECT_TRUE(manager->EffectList().empty());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(EffectTest, ATemplateWithoutEffectIsPlacedUnderTheManagerButNeverReused) {
  engine::Resources::Register<engine::Template>(
      "Effects/Plain", engine::Template::Make<engine::Transform>("Plain", [](engine::GameObject&) {}));
  engine::GameObject* first = factory.Create("Plain");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetTransform().Parent(), &manager->GetTransform());
  EXPECT_EQ(first->Name(), "Plain");
  // Without an Effect component there is nothing to tell when the object ends, so it gets no
  // container and cannot be taken back for reuse.
  EXPECT_TRUE(manager->EffectList().empty());
  Frames(1);
  EXPECT_NE(factory.Create("Plain"), first);
}

TEST_F(EffectTest, AContainerWhoseInstanceWasDestroyedIsSkippedThenRefilled) {
  engine::GameObject* doomed = factory.Create("EffSplash");
  doomed->GetComponent<Effect>()->Play();
  // Keeps a second container occupied, so the request below has to go to the emptied one or add a
  // third.
  factory.Create<Effect>("EffSplash")->Play();  // a second one, still playing afterwards
  engine::Destroy(doomed);
  Frames(2);
  ASSERT_EQ(manager->EffectList().size(), 2u);
  EXPECT_FALSE(manager->EffectList()[0].effect);
  // The mark alone therefore does not tell whether a container is taken; the factory must also
  // look at whether the effect still exists.
  EXPECT_TRUE(manager->EffectList()[0].use) << "a destroyed instance stays marked in use";

  engine::GameObject* fresh = factory.Create("EffSplash");
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(manager->EffectList().size(), 2u) << "the empty container was refilled";
  // The new instance takes the place of the destroyed one at index 0, so lost effects do not make
  // the list grow.
  EXPECT_EQ(manager->EffectList()[0].effectGO.Get(), fresh);
}

// The first round registers no template, so its miss must not hide "First" in the second round,
// nor "First" hide "Second" in the third.
TEST(EffectFactoryAcrossEnginesTest, EachEngineLooksItsTemplatesUpAfresh) {
  // Templates belong to an engine's resources: what one engine found, or missed, says
  // nothing about the next (tests run one engine after another in one process).
  for (const char* templateName : {"", "First", "Second"}) {
    // Built inside the loop, so each engine and its resources are gone before the next round
    // starts.
    engine::Engine engine;
    engine::GameObject::Create("EffectManager").AddComponent<EffectManager>();
    if (*templateName) {
      engine::Resources::Register<engine::Template>(
          "Effects/EffSwap",
          engine::Template::Make<engine::Transform>(templateName, [](engine::GameObject&) {}));
    }
    engine::GameObject* go = EffectFactory::Instance().Create("EffSwap");
    if (*templateName) {
      ASSERT_NE(go, nullptr) << templateName;
      EXPECT_EQ(go->Name(), templateName);
    } else {
      EXPECT_EQ(go, nullptr);
    }
  }
}

TEST(EffectFactoryWithoutManagerTest, CreateFailsWithAClearMessage) {
  // An engine with no manager in it; the factory needs one as the parent of what it creates.
  engine::Engine engine;
  try {
    EffectFactory::Instance().Create("EffSplash");
    // Reached if Create returns normally, so a missing exception fails the test instead of passing
    // unnoticed.
    FAIL() << "expected an exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Failed to create effect 'EffSplash': no effect manager is loaded.");
  }
}

}  // namespace
