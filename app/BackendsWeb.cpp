#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/FramePacer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/web/WebAudioBackend.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/web/WebPlatform.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameSceneManager.h"

namespace app {

namespace {

const std::function<bool()>* runningFrame = nullptr;
bool pacing = false;
FramePacer pacer;

// Ends the page's run: the page learns the status through Module.onExit.
void Finish(int status) {
  emscripten_cancel_main_loop();
  std::fflush(stdout);
  std::exit(status);
}

void RunFrame() {
  try {
    if (!(*runningFrame)()) Finish(0);
  } catch (...) {
    // Nothing may escape into the page's script, where it would stop the loop without a word:
    // the run ends with one line, as the desktop's does.
    std::fprintf(stderr, "tridrop: %s\n", engine::Failure::Describe(std::current_exception()).c_str());
    Finish(2);
  }
}

void AnimationFrame() {
  if (pacing && !pacer.Due(emscripten_get_now(), engine::Time::TargetFrameRate())) return;
  RunFrame();
}

// The page's canvas, where Esc only leaves a stage for the title: anywhere else it would end the
// run, and a page cannot close itself, so the player would be left with a dead page.
class PagePlatform : public engine::WebPlatform {
 public:
  void PollEvents(std::vector<engine::PlatformEvent>& events) override {
    WebPlatform::PollEvents(events);
    engine::Ref<GameSceneManager> manager = GameSceneManager::Instance();
    if (manager && dynamic_cast<GameScene*>(manager->CurrentScene())) return;
    std::erase_if(events,
                  [](const engine::PlatformEvent& e) { return e.type == engine::PlatformEvent::Type::Back; });
  }
};

}  // namespace

std::unique_ptr<engine::Platform> MakePlatform() { return std::make_unique<PagePlatform>(); }

std::unique_ptr<engine::AudioBackend> MakeAudio(bool headless) {
  if (headless) return std::make_unique<engine::NullAudioBackend>();
  try {
    return std::make_unique<engine::WebAudioBackend>();
  } catch (const std::exception& ex) {
    engine::Log::Warning(std::string("No sound: ") + ex.what());
    return std::make_unique<engine::NullAudioBackend>();
  }
}

bool ReplaysOnFixedClock() { return true; }

int RunFrames(engine::Platform* platform, bool paced, const std::function<bool()>& frame) {
  // The browser owns the loop: the animation frames drive it (fps 0), and the caller's stack,
  // which holds the engine, is kept as it is rather than unwound (simulate an infinite loop).
  runningFrame = &frame;
  pacing = platform && paced;
  // Hidden, the page gets no animation frame: one now lets the game hear that it was left.
  if (auto* page = dynamic_cast<engine::WebPlatform*>(platform)) page->onHidden = &RunFrame;
  emscripten_set_main_loop(&AnimationFrame, 0, true);
  return 0;  // not reached
}

}  // namespace app
