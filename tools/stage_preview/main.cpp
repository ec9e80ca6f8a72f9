// stage_preview STAGE_ID OUT.png [FRAMES]: draws a stage of the shipped table with balls falling,
// offscreen, to judge the look and the layout of the content without playing.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/setup/EngineSetup.h"
#include "game/master/MasterManager.h"
#include "game/stage/BallManager.h"
#include "game/stage/BallPool.h"
#include "game/stage/Game.h"
#include "game/stage/GoalManager.h"
#include "game/stage/OperatableManager.h"
#include "game/stage/PlayField.h"
#include "game/stage/StagePlayData.h"

// Boots the engine against an offscreen window, loads the stage scene on top of the boot scene,
// and fills the ball pool before any stage object is touched. The master row for the id then
// supplies goal targets and positions, the number of operatables and the launch x. A fixed count
// of frames runs while balls are generated, and the last picture is saved. Bad usage, an unknown
// id or an exception returns 2.
int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: stage_preview STAGE_ID OUT.png [FRAMES]\n");
    return 2;
  }
  const int stageId = std::atoi(argv[1]);
  const int frames = argc > 3 ? std::atoi(argv[3]) : 90;
  // The final 0 keeps a driver already set in the environment. This must come before SdlPlatform,
  // since SDL picks its video driver at initialisation.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  try {
    engine::SdlPlatform platform;
    auto backend = std::make_unique<engine::GlRenderBackend>();
    // Taken before the move below: ownership passes to the engine setup, but the object stays put,
    // so SavePng can still reach it.
    engine::GlRenderBackend& gl = *backend;
    std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({.render = std::move(backend)});
    engine::Engine& engine = *running;
    engine::PixelSize size = platform.DrawableSize();
    engine::Screen::SetSize(size.width, size.height);
    content::RegisterAll(engine);
    engine.Boot(content::BOOT_SCENE);
    auto load = engine::SceneManager::LoadSceneAsync(content::STAGE_SCENE, engine::LoadSceneMode::Additive);
    BallPool& pool = BallManager::Instance()->BallPool();
    auto fill = pool.StartTask(pool.InitTask(100));
    while (!load.IsDone() || !fill.IsDone()) engine.Frame();

    Master::MasterManager::Instance().Init();
    auto stage = Master::MasterManager::Instance().Stage().Get(stageId);
    if (!stage) return 2;
    auto data = std::make_shared<StagePlayData>();
    data->masterStage = stage;
    Game::Instance()->SetStagePlayData(data);
    auto goals = GoalManager::Instance();
    const struct {
      engine::Ref<Goal> goal;
      int target;
      engine::Vec3 pos;
    } shown[] = {{goals->Red(), stage->red, stage->redPos},
                 {goals->Green(), stage->green, stage->greenPos},
                 {goals->Blue(), stage->blue, stage->bluePos}};
    for (const auto& s : shown) {
      // A goal whose target is 0 is hidden, so a stage may use fewer than three colours.
      s.goal->GetGameObject().SetActive(s.target > 0);
      s.goal->GetTransform().SetPosition(s.pos);
    }
    OperatableManager::Instance()->DisableAll();
    // Activates indices 0 to initOperatableNum - 1; the rest stay disabled.
    for (int i = 0; i < stage->initOperatableNum; ++i) OperatableManager::Instance()->Activate(i);
    BallManager::Instance()->Activate(true);
    for (int f = 0; f < frames; ++f) {
      // One ball every sixth frame, colours cycling by f / 6. At f = 18 the colour index is 3 % 3
      // = 0 and x is generateX + 0.3 * 3 = generateX + 0.9.
      if (f % 6 == 0) {
        ColorType c = static_cast<ColorType>((f / 6) % 3);
        BallManager::Instance()->Generate(
            PlayField::LaunchPosition(stage->generateX + 0.3f * static_cast<float>(f % 5)), c);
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
