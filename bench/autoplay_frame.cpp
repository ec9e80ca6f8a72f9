// A full frame of autoplayed play with 100 and 300 balls in play (the argument), against bare
// Bullet stepping the same bodies in the same frame.
//
// In the timed game frame: the whole headless game on the shipped content (GameScene, the stage
// state machine launching, ball ageing, goals scoring with splashes and sounds, the gauges and
// counters, the views, the drag of the blocks) with the built-in player's pointer events reaching
// the game through the app's input step (app::AppInput replaying them with app::InputReplay).
// Headless, so nothing is drawn: bench_render_balls times the draw.
// Out of it: the player's planning (it simulates ahead). The run is first played by the player
// and recorded (app::InputRecorder), then played again in a fresh game from that recording; only
// the second game's frames are timed. Also out: the bench's own launches (below) and the copying
// of the bodies into bare Bullet.
//
// The stage is made for the bench: no ball limit and goals that never fill, so the player keeps
// playing; the game's launcher sends a ball a second from its launch point. Balls live 6 s and
// the launcher sends at most one a frame, so the bench keeps the count in play at the argument by
// launching through the ball manager itself (as the launcher does) at points spread across the
// top of the field, before the frame.
//
// The baseline, each frame: bare Bullet (no motion states for moving bodies, as a direct user
// would set it up; filter groups that ask for the pairs the game asks for, blocks against static
// bodies included, since Bullet's default groups leave those out) holding the same bodies as the
// game's world before the frame (the balls in play with their poses and velocities, the cups,
// the blocks where the player has them), stepped the same number of fixed steps as the game's
// frame takes (1 or 2 of 0.02 s at 30 frames a second). Bodies that drifted from the game's, and
// balls launched anew, are put where the game has them first ("teleports_per_frame"). The two
// run in turn each frame; "ratio_median" is the median of game frame / Bullet steps (goal: 1.10
// at most).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/AppInput.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "bench/LaunchGrid.h"
#include "bench/PairedRatio.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsAllocator.h"
#include "engine/physics/Rigidbody.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/master/MasterManager.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/StageStartState.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/ContentHarness.h"

namespace {

using engine::Vec3;

// One stage: three goals that never fill and three blocks out, no ball limit.
constexpr const char* STAGE_TABLE = R"({"masterArray": [
  {"id": 1, "next": -1, "generateX": 0.0, "initSeed": 4241, "totalBall": -1, "initOperatableNum": 3,
   "red": 100000, "green": 100000, "blue": 100000,
   "redPos": {"x": -9.0, "y": -10.0, "z": 0.0}, "greenPos": {"x": 0.0, "y": -13.0, "z": 0.0},
   "bluePos": {"x": 9.0, "y": -10.0, "z": 0.0}}]})";

constexpr long BOOT_FRAME_LIMIT = 30L * 60;
// 10 s of play before a frame counts: the pool has grown to the balls in play, the effects and
// the world's buffers to what they need; then 20 s are timed.
constexpr int WARM_FRAMES = 300;
constexpr int MEASURED_FRAMES = 600;
// A body of the copy this far (metres) from the game's is put back where the game has it.
constexpr float DRIFT = 1e-3f;
constexpr float FIXED_DT = 0.02f;

/// Counts the fixed steps the game takes.
class StepCounter : public engine::EngineSystem {
 public:
  long steps = 0;
  void OnFixedStep(float) override { ++steps; }
};

/// The headless game, as the app sets it up, with the player or a replay at the input step.
class PlayedGame {
 public:
  PlayedGame(AutoPlayer* player, app::InputReplay* replay, app::InputRecorder* recorder)
      : harness_({.input = std::make_unique<app::AppInput>(nullptr, replay, player, recorder),
                  .services = support::AppServices()}) {
    counter_ = &harness_.Engine().AddSystem(std::make_unique<StepCounter>());
    harness_.Boot();
  }

  engine::Engine& Engine() { return harness_.Engine(); }
  long Steps() const { return counter_->steps; }

  static bool InPlay() {
    engine::Ref<GameSceneManager> m = GameSceneManager::Instance();
    auto* scene = m ? dynamic_cast<GameScene*>(m->CurrentScene()) : nullptr;
    return scene && scene->StateMachine() &&
           dynamic_cast<StageStartState*>(scene->StateMachine()->CurrentState()) != nullptr;
  }
  static const BallPool& Pool() { return BallManager::Instance()->BallPool(); }
  static int Scored() {
    auto* scene = dynamic_cast<GameScene*>(GameSceneManager::Instance()->CurrentScene());
    const StagePlayData& d = *scene->StagePlayData();
    return d.redProgress.Value() + d.greenProgress.Value() + d.blueProgress.Value();
  }

  /// Frames until the stage is in play; false if it never is.
  bool ReachPlay() {
    for (long i = 0; i < BOOT_FRAME_LIMIT && !InPlay(); ++i) harness_.Engine().Frame();
    return InPlay();
  }

  /// The bench's own launches: while fewer than `balls` are in play, at free launch points.
  void TopUp(int balls) { launches_.TopUp(*BallManager::Instance(), balls); }

 private:
  support::ContentHarness harness_;
  StepCounter* counter_ = nullptr;
  // Columns across the field and rows above the launch line.
  bench::LaunchGrid launches_{.columns = 17, .rows = 6, .rowStride = 5, .spacing = 1.6f, .lowestY = 31};
};

btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
btTransform Pose(const engine::BodyDesc& d) {
  engine::Quat q = d.rotation.Normalized();
  return btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(d.position));
}

/// The game's bodies copied into bare Bullet, kept like the game's from frame to frame.
class RawCopy {
 public:
  btDiscreteDynamicsWorld& World() { return world_; }
  long teleports = 0;
  std::size_t Bodies() const { return entries_.size(); }

  ~RawCopy() {
    for (auto& [id, e] : entries_) world_.removeRigidBody(e.body.get());
  }

  /// Every collider of the game's active objects: new ones added, gone ones removed, moved
  /// blocks and drifted balls put where the game has them.
  void Sync() {
    ++stamp_;
    engine::SceneManager::VisitActive(
        [](engine::GameObject& g, void* self) {
          if (auto* c = g.GetComponent<engine::Collider>()) static_cast<RawCopy*>(self)->Mirror(*c);
          return true;
        },
        this);
    for (auto it = entries_.begin(); it != entries_.end();) {
      if (it->second.seen == stamp_) {
        ++it;
        continue;
      }
      world_.removeRigidBody(it->second.body.get());
      it = entries_.erase(it);
    }
  }

  void Step(int steps) {
    for (int i = 0; i < steps; ++i) world_.stepSimulation(FIXED_DT, 0, FIXED_DT);
  }

 private:
  struct Entry {
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btDefaultMotionState> motion;  // kinematic bodies only
    std::unique_ptr<btRigidBody> body;
    bool dynamic = false;
    long seen = 0;
  };

  // The game's rule for thin boxes: Bullet's default margin would round their corners away.
  static std::unique_ptr<btBoxShape> Box(Vec3 half) {
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    const float smallest = std::min({half.x, half.y, half.z});
    if (smallest * 0.5f < 0.04f) box->setMargin(smallest * 0.5f);
    return box;
  }

  static std::unique_ptr<btCollisionShape> Shape(const engine::ShapeDesc& s, Entry& e) {
    switch (s.type) {
      case engine::ShapeType::Sphere:
        return std::make_unique<btSphereShape>(s.radius);
      case engine::ShapeType::Box:
        return Box(s.halfExtents);
      case engine::ShapeType::Compound: {
        auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.boxes.size()));
        for (const engine::CompoundBox& b : s.boxes) {
          e.children.push_back(Box(b.halfExtents));
          engine::Quat q = b.rotation.Normalized();
          compound->addChildShape(btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(b.position)),
                                  e.children.back().get());
        }
        return compound;
      }
      case engine::ShapeType::TriangleMesh:
        break;
    }
    throw std::logic_error("autoplay_frame: the field holds a triangle mesh, which the copy does not make");
  }

  void Mirror(const engine::Collider& c) {
    const engine::BodyDesc d = c.Desc();
    const auto* rb = c.GetComponent<engine::Rigidbody>();
    Entry& e = entries_[d.userId];
    e.seen = stamp_;
    if (!e.body) {
      Create(e, d, rb);
      return;
    }
    if (e.motion) {
      e.motion->setWorldTransform(Pose(d));
    } else if (e.dynamic && (e.body->getWorldTransform().getOrigin() - ToBt(d.position)).length() > DRIFT) {
      ++teleports;
      e.body->setWorldTransform(Pose(d));
      e.body->setInterpolationWorldTransform(Pose(d));
      e.body->setLinearVelocity(ToBt(rb->Velocity()));
      e.body->setAngularVelocity(ToBt(rb->AngularVelocity()));
      e.body->activate(true);
    }
  }

  // The pairs the game asks Bullet for: a dragged block meets static bodies and other blocks
  // (Bullet's default groups keep every static and kinematic pair out); static pairs stay out.
  static constexpr int DYNAMIC = 1, STATIC = 2, KINEMATIC = 4;
  static int Group(const engine::BodyDesc& d, bool dynamic) {
    return dynamic ? DYNAMIC : d.kinematic ? KINEMATIC : STATIC;
  }
  static int Mask(const engine::BodyDesc& d, bool dynamic) {
    return dynamic || d.kinematic ? DYNAMIC | STATIC | KINEMATIC : DYNAMIC | KINEMATIC;
  }

  void Create(Entry& e, const engine::BodyDesc& d, const engine::Rigidbody* rb) {
    e.shape = Shape(d.shape, e);
    e.dynamic = !d.kinematic && d.mass > 0;
    btVector3 inertia(0, 0, 0);
    if (e.dynamic) e.shape->calculateLocalInertia(d.mass, inertia);
    if (d.kinematic) e.motion = std::make_unique<btDefaultMotionState>(Pose(d));
    btRigidBody::btRigidBodyConstructionInfo info(e.dynamic ? d.mass : 0, e.motion.get(), e.shape.get(),
                                                  inertia);
    info.m_startWorldTransform = Pose(d);
    info.m_restitution = d.restitution;
    info.m_friction = d.friction;
    info.m_linearDamping = d.linearDamping;
    info.m_angularDamping = d.angularDamping;
    e.body = std::make_unique<btRigidBody>(info);
    if (d.kinematic) {
      e.body->setCollisionFlags(e.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
      e.body->setActivationState(DISABLE_DEACTIVATION);
    }
    if (d.lockToPlaneZ) {
      e.body->setLinearFactor(btVector3(1, 1, 0));
      e.body->setAngularFactor(btVector3(0, 0, 1));
    }
    if (e.dynamic && rb) {
      e.body->setLinearVelocity(ToBt(rb->Velocity()));
      e.body->setAngularVelocity(ToBt(rb->AngularVelocity()));
    }
    if (!d.useGravity) e.body->setFlags(e.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    world_.addRigidBody(e.body.get(), Group(d, e.dynamic), Mask(d, e.dynamic));
    if (!d.useGravity) e.body->setGravity(btVector3(0, 0, 0));
  }

  // First, so that the Bullet objects below live on the same recycled memory as the game's.
  struct EngineMemory {
    EngineMemory() { engine::PhysicsAllocator::Install(); }
  } memory_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::unordered_map<std::uint64_t, Entry> entries_;
  long stamp_ = 0;
};

}  // namespace

// The timed work, out of line and outside the anonymous namespace so that callgrind can collect
// exactly it (valgrind --toggle-collect=AutoplayGameFrame*).
[[gnu::noinline]] void AutoplayGameFrame(engine::Engine& engine) { engine.Frame(); }
[[gnu::noinline]] void AutoplayRawSteps(RawCopy& raw, int steps) { raw.Step(steps); }

namespace {

std::string TempPath(const std::string& stem) {
  return (std::filesystem::temp_directory_path() /
          ("tridrop-bench-" + stem + "-" + std::to_string(::getpid()) + ".txt"))
      .string();
}

/// What one frame of the run was, to check that the replay plays the recorded run.
struct FrameMark {
  std::size_t inPlay;
  int scored;
  bool operator==(const FrameMark&) const = default;
};

void AutoplayFrame(benchmark::State& state) {
  const int balls = static_cast<int>(state.range(0));
  const std::string tablePath = TempPath("autoplay-stages");
  const std::string recordPath = TempPath("autoplay-input");
  std::ofstream(tablePath) << STAGE_TABLE;
  Master::MasterManager::Instance().SetStageFileOverride(tablePath);

  for (auto _ : state) {
    // The player's run, recorded.
    std::vector<FrameMark> marks;
    long firstMeasured = 0;
    {
      AutoPlayer player;
      app::InputRecorder recorder(recordPath);
      PlayedGame game(&player, nullptr, &recorder);
      if (!game.ReachPlay()) {
        state.SkipWithError("the recording never reached the stage");
        break;
      }
      for (int f = 0; f < WARM_FRAMES + MEASURED_FRAMES; ++f) {
        if (f == WARM_FRAMES) firstMeasured = static_cast<long>(game.Engine().FrameCount()) + 1;
        game.TopUp(balls);
        game.Engine().Frame();
        marks.push_back({PlayedGame::Pool().ActiveList().size(), PlayedGame::Scored()});
      }
      recorder.Flush();
    }
    app::InputReplay replay = app::InputReplay::Load(recordPath);
    long pointerEvents = 0;
    {
      app::InputReplay count = app::InputReplay::Load(recordPath);
      std::vector<engine::PointerEvent> events;
      for (long f = 0; f < firstMeasured + MEASURED_FRAMES; ++f) {
        events.clear();
        count.EventsFor(f, events);
        if (f >= firstMeasured) pointerEvents += static_cast<long>(events.size());
      }
    }

    // The same run from the recording, timed against bare Bullet.
    PlayedGame game(nullptr, &replay, nullptr);
    if (!game.ReachPlay()) {
      state.SkipWithError("the replay never reached the stage");
      break;
    }
    // The game's fixed steps in each frame, to foresee the next: at 30 frames a second the
    // pattern repeats every 3 frames.
    std::vector<int> stepsOfFrame;
    long stepsBefore = game.Steps();
    long offRecording = 0;
    auto offTheRecording = [&](int f) {
      return !(marks[static_cast<std::size_t>(f)] ==
               FrameMark{PlayedGame::Pool().ActiveList().size(), PlayedGame::Scored()});
    };
    for (int f = 0; f < WARM_FRAMES; ++f) {
      game.TopUp(balls);
      game.Engine().Frame();
      offRecording += offTheRecording(f);
      stepsOfFrame.push_back(static_cast<int>(game.Steps() - stepsBefore));
      stepsBefore = game.Steps();
    }
    RawCopy raw;
    bench::PairedRatio pairs;
    long stepMismatches = 0, allocs = 0, inPlay = 0, bodies = 0;
    double gameSeconds = 0, rawSeconds = 0;
    for (int f = 0; f < MEASURED_FRAMES; ++f) {
      game.TopUp(balls);
      raw.Sync();
      inPlay += static_cast<long>(PlayedGame::Pool().ActiveList().size());
      bodies += static_cast<long>(raw.Bodies());
      const int steps = stepsOfFrame[stepsOfFrame.size() - 3];
      long gameAllocs = 0;
      double tGame = 0, tRaw = 0;
      pairs.Measure(
          [&] {
            const long before = support::AllocationCount();
            tGame = bench::PairedRatio::Seconds([&] { AutoplayGameFrame(game.Engine()); });
            gameAllocs = support::AllocationCount() - before;
          },
          [&] { tRaw = bench::PairedRatio::Seconds([&] { AutoplayRawSteps(raw, steps); }); });
      gameSeconds += tGame;
      rawSeconds += tRaw;
      allocs += gameAllocs;
      const int took = static_cast<int>(game.Steps() - stepsBefore);
      stepsBefore = game.Steps();
      stepMismatches += took != steps;
      stepsOfFrame.push_back(took);
      offRecording += offTheRecording(WARM_FRAMES + f);
    }
    const double frames = MEASURED_FRAMES;
    pairs.Report(state, "ratio", "game", "raw");
    state.SetIterationTime(gameSeconds / frames);
    state.counters["ratio_of_totals"] = gameSeconds / rawSeconds;
    state.counters["balls_in_play"] = static_cast<double>(inPlay) / frames;
    state.counters["raw_bodies"] = static_cast<double>(bodies) / frames;
    state.counters["pointer_events"] = static_cast<double>(pointerEvents);
    state.counters["teleports_per_frame"] = static_cast<double>(raw.teleports) / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / frames;
    state.counters["step_mismatches"] = static_cast<double>(stepMismatches);
    state.counters["frames_off_recording"] = static_cast<double>(offRecording);
  }
  Master::MasterManager::Instance().SetStageFileOverride("");
  std::filesystem::remove(tablePath);
  std::filesystem::remove(recordPath);
}

}  // namespace

BENCHMARK(AutoplayFrame)->Arg(100)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
