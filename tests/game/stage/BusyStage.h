// A busy stage for steady-frame checks, built as content would: balls launched into a field of dragged
// obstacles and three goals scoring with sounds and splashes; for the stage frame's allocation test, benches.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/effect/EffectManager.h"
#include "game/effect/EffectParticle.h"
#include "game/sound/SoundManager.h"
#include "game/stage/Ball.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/Game.h"
#include "game/stage/Goal.h"
#include "game/stage/Operatable.h"
#include "game/stage/PlayField.h"
#include "game/stage/StagePlayData.h"

namespace stagetest {

using engine::GameObject;
using engine::Vec3;

/// Balls kept in play once the stage is warm.
constexpr int BALLS = 100;
/// 30 s at 30 fps: by then the pool, the effects and the world's buffers have grown.
constexpr int WARM_FRAMES = 900;

/// The stage's objects, and what the player does each frame.
struct BusyStage {
  std::vector<GameObject*> blocks;
  BallManager* manager = nullptr;
  std::shared_ptr<StagePlayData> playData;
  int launched = 0;

  /// Builds the stage in the running engine, which needs physics and audio (EngineSetup's), with
  /// a pool of `poolBalls` balls that live `ballLife` seconds.
  void Build(int poolBalls = BALLS, float ballLife = 8) {
    const int operatable = engine::Engine::Current().GetSystem<engine::PhysicsSystem>()->Layers().Register(
        PlayField::OPERATABLE_LAYER);

    engine::Template::Make<engine::Transform>("SoundManager", [](GameObject& root) {
      auto& sound = root.AddComponent<SoundManager>();
      for (const char* name : {"Operatable", "GoalRed", "GoalGreen", "GoalBlue"}) {
        std::vector<int16_t> samples(4410, 1000);  // 0.1 s
        auto clip =
            std::make_shared<engine::AudioClip>(engine::AudioClip::FromSamples(samples, 1, 44100, name));
        sound.audioClipContainerList.push_back({name, clip, 1});
      }
      for (int i = 0; i < 8; ++i) {
        auto& voice = GameObject::Create("Voice", &root.GetTransform());
        sound.audioSourceList.emplace_back(voice.AddComponent<engine::AudioSource>());
      }
    })->Instantiate();

    GameObject::Create("EffectManager").AddComponent<EffectManager>();
    engine::Resources::Register<engine::Template>(
        "Effects/EffSplash", engine::Template::Make<engine::Transform>("EffSplash", [](GameObject& root) {
          auto& effect = root.AddComponent<EffectParticle>();
          auto& ps = root.AddComponent<engine::ParticleSystem>();
          ps.settings.lifetime = 0.3f;
          effect.particles.emplace_back(ps);
        }));

    playData = std::make_shared<StagePlayData>();
    auto record = std::make_shared<Master::MasterStage>();
    record->red = record->green = record->blue = 1000;
    record->totalBall = -1;
    playData->masterStage = record;
    GameObject::Create("Game").AddComponent<Game>().SetStagePlayData(playData);

    auto ballTemplate = engine::Template::Make<engine::Transform>("Ball", [ballLife](GameObject& root) {
      auto& body = root.AddComponent<engine::Rigidbody>();
      body.lockToPlaneZ = true;
      auto& collider = root.AddComponent<engine::SphereCollider>();
      collider.radius = 0.6f;
      collider.material.bounciness = 0.6f;
      auto& r = root.AddComponent<engine::MeshRenderer>();
      r.mesh = engine::MeshKind::Sphere;
      auto& ball = root.AddComponent<Ball>();
      ball.liftTime = ballLife;
      ball.ballRigidbody = &body;
      ball.render = &r;
    });
    engine::Template::Make<engine::Transform>("BallManager", [&](GameObject& root) {
      auto& pool = root.AddComponent<BallPool>();
      pool.ballTemplate = ballTemplate;
      auto& m = root.AddComponent<BallManager>();
      m.pool = &pool;
      for (ColorType c : {ColorType::Red, ColorType::Green, ColorType::Blue})
        m.colorInfoList.push_back({c, std::make_shared<engine::Material>()});
      manager = &m;
    })->Instantiate();
    manager->pool->StartTask(manager->pool->InitTask(poolBalls));

    // Open cups of the three colours along the bottom, mouths up.
    const ColorType colors[] = {ColorType::Red, ColorType::Green, ColorType::Blue};
    for (int i = 0; i < 3; ++i) {
      GameObject& g = GameObject::Create("Goal");
      g.GetTransform().SetPosition({-12.0f + 12.0f * i, -15, 0});
      auto& cup = g.AddComponent<engine::CompoundCollider>();
      cup.boxes = {{{3, 0.25f, 1}, {0, -0.25f, 0}, {}},
                   {{0.25f, 1.5f, 1}, {-2.75f, 1.5f, 0}, {}},
                   {{0.25f, 1.5f, 1}, {2.75f, 1.5f, 0}, {}}};
      cup.material.bounciness = 0.3f;
      g.AddComponent<Goal>().color = colors[i];
    }
    for (int i = 0; i < 3; ++i) {
      GameObject& b = GameObject::Create("Block");
      b.SetLayer(operatable);
      b.GetTransform().SetPosition({-8.0f + 8.0f * i, 5, 0});
      b.GetTransform().SetRotation(engine::Quat::Euler(0, 0, i % 2 ? 20.0f : -20.0f));
      b.AddComponent<engine::Rigidbody>().isKinematic = true;
      b.AddComponent<engine::BoxCollider>().size = {5, 0.8f, 2};
      b.AddComponent<Operatable>();
      blocks.push_back(&b);
    }
    manager->Activate(true);
  }

  /// Plays the WARM_FRAMES that bring the stage to its steady state.
  void Warm(engine::Engine& engine) {
    for (int i = 0; i < WARM_FRAMES; ++i) {
      BeforeFrame(engine.FrameCount());
      engine.Frame();
    }
  }

  /// What the frame loop's callers do each frame: one launch while fewer than BALLS are in play,
  /// and the player dragging the blocks to and fro.
  void BeforeFrame(std::uint64_t frame) {
    if (static_cast<int>(manager->BallPool().ActiveList().size()) < BALLS) {
      static constexpr ColorType cycle[] = {ColorType::Red, ColorType::Green, ColorType::Blue};
      float x = -14.0f + static_cast<float>((launched * 7) % 29);
      manager->Generate(PlayField::LaunchPosition(x), cycle[launched % 3]);
      ++launched;
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      Vec3 p = blocks[i]->GetTransform().Position();
      float dx = ((frame / 45 + i) % 2 ? 0.1f : -0.1f);
      blocks[i]->GetTransform().SetPosition({p.x + dx, p.y, p.z});
    }
  }
};

}  // namespace stagetest
