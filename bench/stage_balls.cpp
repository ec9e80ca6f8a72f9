// One frame of a busy stage: N balls in play (the argument: 50, 100, 300) under the ball manager's
// ageing, real physics, three obstacles being dragged, three goals scoring with splashes and
// sounds. Reports the time per ball in play, so the growth of the cost per ball shows, and every
// heap allocation of a steady frame ("allocs_per_frame"; the goal is none).
#include <benchmark/benchmark.h>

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
#include "engine/setup/EngineSetup.h"
#include "game/effect/EffectManager.h"
#include "game/effect/EffectParticle.h"
#include "game/sound/SoundManager.h"
#include "game/stage/Ball.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/Game.h"
#include "game/stage/Goal.h"
#include "game/stage/Operatable.h"
#include "game/stage/StagePlayData.h"
#include "tests/support/AllocationCounter.h"

namespace {

using engine::GameObject;
using engine::Vec3;

constexpr int INSTRUCTION_FRAMES = 300;
constexpr int WARM_FRAMES = 900;  // 30 s: the pool, effects and the world's buffers have grown
// Long enough that balls leave play by falling out or scoring, never by age: the count in play
// then reaches the argument.
constexpr float BALL_LIFE = 60;
constexpr float BALL_DIAMETER = 1.2f;
// Launch points: columns across the field and rows above the launch line. A ball falls out in
// about 3.5 s, so 300 in play take several launches a frame, each at a point no ball is near.
constexpr int LAUNCH_COLUMNS = 19;
constexpr int LAUNCH_ROWS = 8;
constexpr float LAUNCH_SPACING = 1.5f;
constexpr int LAUNCH_TRIES_PER_FRAME = 12;

/// The stage's objects, built as content would build them.
struct Stage {
  std::vector<GameObject*> blocks;
  BallManager* manager = nullptr;
  std::shared_ptr<StagePlayData> playData;
  int balls = 0;
  int launched = 0;
  int nextPoint = 0;

  void Build(int ballsInPlay) {
    balls = ballsInPlay;
    engine::Engine::Current().GetSystem<engine::PhysicsSystem>()->Layers().Register("Operatable");
    const int operatable = engine::Physics::NameToLayer("Operatable");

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

    auto ballTemplate = engine::Template::Make<engine::Transform>("Ball", [](GameObject& root) {
      auto& body = root.AddComponent<engine::Rigidbody>();
      body.lockToPlaneZ = true;
      auto& collider = root.AddComponent<engine::SphereCollider>();
      collider.radius = BALL_DIAMETER / 2;
      collider.material.bounciness = 0.6f;
      auto& r = root.AddComponent<engine::MeshRenderer>();
      r.mesh = engine::MeshKind::Sphere;
      auto& ball = root.AddComponent<Ball>();
      ball.liftTime = BALL_LIFE;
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
    manager->pool->StartTask(manager->pool->InitTask(balls));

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

  /// What the frame loop's callers do each frame: launches while fewer than `balls` are in play,
  /// and the player dragging the blocks to and fro.
  void BeforeFrame(std::uint64_t frame) {
    const auto& inPlay = manager->BallPool().ActiveList();
    for (int tries = 0; tries < LAUNCH_TRIES_PER_FRAME && static_cast<int>(inPlay.size()) < balls; ++tries) {
      // Columns and rows visited in a scattered order, so the field fills evenly.
      const int point = nextPoint++ % (LAUNCH_COLUMNS * LAUNCH_ROWS);
      const int column = point * 7 % LAUNCH_COLUMNS;
      const int row = point / LAUNCH_COLUMNS * 3 % LAUNCH_ROWS;
      const Vec3 at{LAUNCH_SPACING * (static_cast<float>(column) - (LAUNCH_COLUMNS - 1) / 2.0f),
                    30 + LAUNCH_SPACING * static_cast<float>(row), 0};
      if (Occupied(at)) continue;
      static constexpr ColorType cycle[] = {ColorType::Red, ColorType::Green, ColorType::Blue};
      manager->Generate(at, cycle[launched % 3]);
      ++launched;
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      Vec3 p = blocks[i]->GetTransform().Position();
      float dx = ((frame / 45 + i) % 2 ? 0.1f : -0.1f);
      blocks[i]->GetTransform().SetPosition({p.x + dx, p.y, p.z});
    }
  }

  /// Whether a ball in play is too close to `at` to launch another there.
  bool Occupied(Vec3 at) const {
    for (const auto& ball : manager->BallPool().ActiveList())
      if ((ball->GetTransform().Position() - at).SqrLength() < LAUNCH_SPACING * LAUNCH_SPACING) return true;
    return false;
  }
};

}  // namespace

/// One measured frame, out of line and outside the anonymous namespace so that callgrind can
/// collect exactly these (bench/instructions.sh).
[[gnu::noinline]] void StageStep(Stage& stage, engine::Engine& engine) {
  stage.BeforeFrame(engine.FrameCount());
  engine.Frame();
}

namespace {

void StageFrame(benchmark::State& state) {
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({});
  engine::Engine& engine = *running;
  engine::Time::SetTargetFrameRate(30);
  Stage stage;
  stage.Build(static_cast<int>(state.range(0)));
  for (int i = 0; i < WARM_FRAMES; ++i) {
    stage.BeforeFrame(engine.FrameCount());
    engine.Frame();
  }

  long allocs = 0;
  long inPlay = 0;

  const int scoredBefore =
      stage.playData->redProgress + stage.playData->greenProgress + stage.playData->blueProgress;
  const int launchedBefore = stage.launched;
  for (auto _ : state) {
    long before = support::AllocationCount();
    StageStep(stage, engine);
    allocs += support::AllocationCount() - before;
    inPlay += static_cast<long>(stage.manager->BallPool().ActiveList().size());
  }
  const double frames = static_cast<double>(state.iterations());
  const int scored = stage.playData->redProgress + stage.playData->greenProgress +
                     stage.playData->blueProgress - scoredBefore;
  state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
  state.counters["balls_in_play"] = static_cast<double>(inPlay) / frames;
  // Frame time over balls in play: flat if the cost grows linearly with the balls.
  state.counters["time_per_ball"] = benchmark::Counter(
      static_cast<double>(inPlay), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["launched_per_frame"] = static_cast<double>(stage.launched - launchedBefore) / frames;
  state.counters["scored_per_frame"] = static_cast<double>(scored) / frames;
}
BENCHMARK(StageFrame)->Arg(50)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);
// A fixed number of frames, for instruction counts (bench/instructions.sh).
BENCHMARK(StageFrame)->Arg(100)->Iterations(INSTRUCTION_FRAMES)->Unit(benchmark::kMillisecond);

}  // namespace
