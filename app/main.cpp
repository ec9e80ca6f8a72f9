// tridrop: command line, back ends, the boot scene and the frame loop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppInput.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/InputReplay.h"
#include "content/Content.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiCollector.h"
#include "game/master/MasterManager.h"
#include "game/master/StageTableCheck.h"

namespace {

engine::LogLevel ToLevel(const std::string& s) {
  if (s == "warning") return engine::LogLevel::Warning;
  if (s == "error") return engine::LogLevel::Error;
  return engine::LogLevel::Info;
}

/// A stage table that fails its check stops the game before it starts.
void CheckStages(const std::string& file) {
  Master::MasterManager& master = Master::MasterManager::Instance();
  if (!file.empty()) master.SetStageFileOverride(file);
  master.Init();
  std::vector<std::string> problems = Master::CheckStageTable(master.Stage());
  if (problems.empty()) return;
  std::string where = file.empty() ? "the shipped stage table" : "stage table '" + file + "'";
  throw std::runtime_error(
      where + " fails its check: " + problems.front() +
      (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
}

int Run(const app::Options& o) {
  const bool needGl = !o.headless || !o.screenshots.empty();
  if (o.headless && needGl) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  std::optional<app::InputReplay> replay;
  if (!o.inputFile.empty()) replay = app::InputReplay::Load(o.inputFile);

  // The platform first: it makes the GL context the renderer needs.
  std::unique_ptr<engine::Platform> platform;
  if (needGl) platform = app::MakePlatform();

  // A replay's events are numbered by frame: on the fixed clock frame N is the same moment of
  // play in every run, whatever the display's rate, so a replay repeats exactly.
  const bool fixedClock = o.headless || replay;
  engine::Engine engine({fixedClock ? engine::ClockMode::Fixed : engine::ClockMode::Wall});
  engine.AddSystem(std::make_unique<app::AppInput>(platform.get(), replay ? &*replay : nullptr));
  engine.AddSystem(std::make_unique<engine::EventSystem>());
  engine.AddSystem(std::make_unique<engine::AudioSystem>(app::MakeAudio(o.headless)));
  engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
  engine.AddSystem(std::make_unique<engine::TweenSystem>());
  engine::GlRenderBackend* gl = nullptr;
  if (needGl) {
    auto backend = std::make_unique<engine::GlRenderBackend>();
    gl = backend.get();
    auto& render = engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
    render.SetCanvasCollector(&engine::UiCollector::Collect);
  }

  content::RegisterAll(engine);
  CheckStages(o.stagesFile);
  engine.Boot(content::BOOT_SCENE);

  const long frames = o.frames.value_or(-1);
  double last = platform ? platform->Ticks() : 0;
  return app::RunFrames(platform.get(), !o.headless, [&] {
    if (engine.QuitRequested() || (frames >= 0 && static_cast<long>(engine.FrameCount()) >= frames))
      return false;
    double now = platform ? platform->Ticks() : 0;
    engine.Frame(now - last);
    last = now;
    for (const app::Screenshot& s : o.screenshots)
      if (s.frame == static_cast<long>(engine.FrameCount()) && gl) gl->SavePng(s.file);
    if (platform) platform->SwapBuffers();
    return true;
  });
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& o = parsed.options;
  if (o.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("tridrop %s\n", TRIDROP_VERSION);
    return 0;
  }
  engine::ConsoleLogSink console;
  engine::Log::AddSink(&console);
  engine::Log::SetLevel(ToLevel(o.logLevel));
  int status = 0;
  try {
    status = Run(o);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "tridrop: %s\n", ex.what());
    status = 2;
  }
  engine::Log::RemoveSink(&console);
  return status;
}
