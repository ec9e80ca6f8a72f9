// Draw time of one 540 x 960 frame with 300 instanced balls, off screen, waiting for the GPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

static void BM_Render300Balls(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<GlRenderBackend> backend;
  try {
    platform = std::make_unique<SdlPlatform>(SdlPlatform::Options{"bench", 540, 960, false});
    backend = std::make_unique<GlRenderBackend>();
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  RenderFrame frame;
  frame.width = 540;
  frame.height = 960;
  Vec3 eye{0, 2.5f, -112};
  CameraProjection camera = CameraProjection::Perspective(eye, Quat::Identity(), 30, 1, 300, {540, 960});
  frame.camera = {camera.view, camera.projection, eye};
  const Rgba colors[] = {{0.95f, 0.26f, 0.22f}, {0.42f, 0.88f, 0.36f}, {0.13f, 0.3f, 0.86f}};
  for (int i = 0; i < 300; ++i) {
    // A grid over the field, so every ball covers its own pixels as in a busy stage.
    float x = -15 + float(i % 20) * 1.6f, y = -22 + float(i / 20) * 3.4f;
    frame.Instances(MeshKind::Sphere)
        .push_back({Mat4::TRS({x, y, 0}, Quat::Euler(0, 0, float(i) * 7), Vec3::One() * 1.6f), colors[i % 3],
                    1 + i % 3});
  }
  for (auto _ : state) {
    backend->Draw(frame);
    backend->Finish();
  }
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_Render300Balls)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
