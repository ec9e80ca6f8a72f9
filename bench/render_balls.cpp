// Draw time of one 540 x 960 off-screen frame with N balls, in real time (a software renderer draws on its
// own threads); the ratio benchmark draws 0 and 300 balls in turn, so noise falls out of the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "bench/PairedRatio.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

constexpr int WIDTH = 540, HEIGHT = 960;

/// The window and GL context for every benchmark of the program; null when there is no GL.
SdlPlatform* Platform(benchmark::State& state) {
  static std::unique_ptr<SdlPlatform> platform;
  static std::string failure;
  if (!platform && failure.empty()) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
      platform = std::make_unique<SdlPlatform>(SdlPlatform::Options{"bench", WIDTH, HEIGHT, false});
    } catch (const std::exception& e) {
      failure = e.what();
    }
  }
  if (!platform) state.SkipWithError(failure.c_str());
  return platform.get();
}

std::unique_ptr<GlRenderBackend> Backend(benchmark::State& state, int samples) {
  if (!Platform(state)) return nullptr;
  try {
    GlRenderBackend::Options options;
    if (samples >= 0) options.samples = samples;
    return std::make_unique<GlRenderBackend>(options);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return nullptr;
  }
}

/// A camera framing the field and the default light over a grid of `balls` balls in the three
/// colours and marks, each covering its own pixels as in a busy stage, with three cups and five
/// blocks.
RenderFrame Frame(int balls) {
  RenderFrame frame;
  frame.width = WIDTH;
  frame.height = HEIGHT;
  Vec3 eye{0, 2.5f, -112};
  CameraProjection camera = CameraProjection::Perspective(eye, Quat::Identity(), 30, 1, 300, {WIDTH, HEIGHT});
  frame.camera = {camera.view, camera.projection, eye};
  const Rgba colors[] = {{0.95f, 0.26f, 0.22f}, {0.42f, 0.88f, 0.36f}, {0.13f, 0.3f, 0.86f}};
  for (int i = 0; i < balls; ++i) {
    float x = -15 + float(i % 20) * 1.6f, y = -22 + float(i / 20) * 3.4f;
    frame.Instances(MeshKind::Sphere)
        .push_back({Mat4::TRS({x, y, 0}, Quat::Euler(0, 0, float(i) * 7), Vec3::One() * 1.6f), colors[i % 3],
                    1 + i % 3});
  }
  for (int i = 0; i < 3; ++i)
    frame.Instances(MeshKind::Cup)
        .push_back({Mat4::TRS({-10.0f + 10.0f * float(i), -14, 0}, Quat::Identity(), {4.6f, 2.6f, 2.6f}),
                    colors[i], 1 + i});
  for (int i = 0; i < 5; ++i)
    frame.Instances(MeshKind::Box)
        .push_back({Mat4::TRS({-12.0f + 6.0f * float(i), -4.0f + 9.0f * float(i % 2), 0},
                              Quat::Euler(0, 0, i % 2 ? 20.0f : -20.0f), {5, 1, 2}),
                    {0.62f, 0.64f, 0.68f},
                    0});
  return frame;
}

double DrawSeconds(GlRenderBackend& backend, const RenderFrame& frame) {
  auto start = std::chrono::steady_clock::now();
  backend.Draw(frame);
  backend.Finish();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

/// One measured frame, out of line and outside the anonymous namespace so that callgrind can
/// collect exactly these (bench/instructions.sh).
[[gnu::noinline]] void DrawFrame(GlRenderBackend& backend, const RenderFrame& frame) {
  backend.Draw(frame);
  backend.Finish();
}

namespace {

void Draw(benchmark::State& state, int balls, int samples) {
  auto backend = Backend(state, samples);
  if (!backend) return;
  RenderFrame frame = Frame(balls);
  DrawSeconds(*backend, frame);  // the first frame creates the target and compiles the shaders
  for (auto _ : state) DrawFrame(*backend, frame);
  state.counters["balls"] = balls;
}

void RenderBalls(benchmark::State& state) { Draw(state, static_cast<int>(state.range(0)), -1); }

/// Balls and multisampling (0 = off) as arguments: what anti-aliasing costs.
void RenderBallsSamples(benchmark::State& state) {
  Draw(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

/// A frame of 300 balls over the same frame with none, drawn in turn; min, median and max of the
/// ratio over the pairs.
void RenderBallsRatio(benchmark::State& state) {
  auto backend = Backend(state, -1);
  if (!backend) return;
  RenderFrame empty = Frame(0), full = Frame(300);
  DrawSeconds(*backend, full);
  bench::PairedRatio pairs;
  for (auto _ : state) {
    pairs.Measure([&] { DrawSeconds(*backend, full); }, [&] { DrawSeconds(*backend, empty); });
  }
  pairs.Report(state, "ratio", "300_balls", "0_balls");
}

}  // namespace

BENCHMARK(RenderBalls)->Arg(0)->Arg(300)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RenderBallsRatio)->MinTime(2)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(RenderBallsSamples)
    ->ArgsProduct({{0, 300}, {0, 4}})
    ->ArgNames({"balls", "samples"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
