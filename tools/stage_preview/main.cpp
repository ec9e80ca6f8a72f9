// stage_preview STAGE_ID OUT.png [FRAMES]: draws a stage of the shipped table with balls falling,
// offscreen, to judge the look and the layout of the content without playing.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "game/stage/BallManager.h"
#include "game/stage/PlayField.h"
#include "tests/support/ContentHarness.h"

// Steps the engine a set number of frames on one stage, dropping a ball every sixth frame, then
// has the render backend write its picture to the PNG. The platform is built first, so it outlives
// the harness that takes over the backend. Wrong usage and exceptions both end in exit code 2.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: stage_preview STAGE_ID OUT.png [FRAMES]\n");
    return 2;
  }
  const int stageId = std::atoi(argv[1]);
  const int frames = argc > 3 ? std::atoi(argv[3]) : 90;
  // SDL reads this when its video starts, so it precedes the platform; the final 0 keeps a driver
  // already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    engine::SdlPlatform platform;
    auto backend = std::make_unique<engine::GlRenderBackend>();
    engine::GlRenderBackend& gl = *backend;
    support::ContentHarness game({.render = std::move(backend)});
    engine::PixelSize size = platform.DrawableSize();
    engine::Screen::SetSize(size.width, size.height);
    const Master::MasterStage& stage = *game.EnterStage(stageId).masterStage;
    engine::Engine& engine = game.Engine();
    for (int f = 0; f < frames; ++f) {
      if (f % 6 == 0) {
        ColorType c = static_cast<ColorType>((f / 6) % 3);
        // Frames 0, 6, 12, 18 and 24 give f % 5 = 0 to 4, adding 0 to 1.2 to generateX.
        BallManager::Instance()->Generate(
            PlayField::LaunchPosition(stage.generateX + 0.3f * static_cast<float>(f % 5)), c);
      }
      engine.Frame();
    }
    gl.SavePng(argv[2]);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "stage_preview: %s\n", ex.what());
    return 2;
  }
  return 0;
}
