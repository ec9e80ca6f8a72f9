// tridrop: command line, back ends, the boot scene and the frame loop.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppInput.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "app/PlatformInput.h"
#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Failure.h"
#include "engine/core/Log.h"
#include "engine/core/OutputFile.h"
#include "engine/core/Quote.h"
#include "engine/core/Time.h"
#include "engine/platform/desktop/DesktopReviewService.h"
#include "engine/platform/sim/SimulatedAdSdk.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/setup/EngineSetup.h"
#include "engine/ui/TerminalText.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/debug/DebugManager.h"
#include "game/master/MasterManager.h"
#include "game/master/StageTableCheck.h"
#include "game/save/LocalStoragePath.h"
#include "game/save/ProgressStore.h"
#include "game/scene/BackKey.h"
#include "game/scene/GalleryScene.h"
#include "game/scene/GameSceneManager.h"
#include "game/scene/SubmitKey.h"

namespace {

// Anything but the two names tested gives Info; the command line lets through only "info" besides
// them.
engine::LogLevel ToLevel(const std::string& s) {
  if (s == "warning") return engine::LogLevel::Warning;
  if (s == "error") return engine::LogLevel::Error;
  return engine::LogLevel::Info;
}

/// A stage table that fails its check stops the game before it starts.
void CheckStages(const std::string& file) {
  // Keep this order: the override goes in ahead of Init, and the check runs on what Stage()
  // returns after it.
  Master::MasterManager& master = Master::MasterManager::Instance();
  if (!file.empty()) master.SetStageFileOverride(file);
  master.Init();
  std::vector<std::string> problems = Master::CheckStageTable(master.Stage());
  if (problems.empty()) return;
  std::string where = file.empty() ? "the shipped stage table"
                                   : "stage table " + engine::Quote(file, engine::QUOTE_NAME_CHARS);
  // Only the first problem is spelled out: three problems give the first one followed by "(and 2
  // more)".
  throw std::runtime_error(
      where + " fails its check: " + problems.front() +
      (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
}

/// --data-dir, made if missing; a folder that cannot be had stops the run before it starts.
std::optional<std::string> DataDirOption(const app::Options& o) {
  if (o.dataDir.empty()) return std::nullopt;
  std::error_code error;
  std::filesystem::create_directories(o.dataDir, error);
  if (!error && !std::filesystem::is_directory(o.dataDir, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  if (error)
    throw std::runtime_error("cannot keep progress in " + engine::Quote(o.dataDir, engine::QUOTE_NAME_CHARS) +
                             ": " + error.message());
  return o.dataDir;
}

/// Where this run keeps the player's progress: --data-dir, else the player's data folder for a run
/// a person plays (app::UsesPlayersDataFolder), else nowhere: memory only, a fresh start.
std::optional<std::string> ProgressFolder(const app::Options& o, std::optional<std::string> dataDir) {
  if (dataDir) return dataDir;
  if (!app::UsesPlayersDataFolder(o)) return std::nullopt;
  try {
    return LocalStoragePath::LocalStoragePath::GetPersistentDataPath();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string(e.what()) + " Progress is kept for this run only.");
    return std::nullopt;
  }
}

int Run(const app::Options& o) {
  std::optional<std::string> dataDir = DataDirOption(o);
  for (const app::DebugOption& d : o.debugOptions) {
    DebugManager::Instance().Set(d.name, d.value);
    engine::Log::Info("Debug option " + engine::Quote(d.name) + " = " + std::to_string(d.value));
  }
  // Frame stats draw every frame, also headless, so that their figures include the drawing.
  const bool needGl = !o.headless || !o.screenshots.empty() || !o.frameStatsFile.empty();
  if (o.headless && needGl) setenv("SDL_VIDEODRIVER", "offscreen", 1);

  std::optional<app::InputReplay> replay;
  if (!o.inputFile.empty()) replay = app::InputReplay::Load(o.inputFile);
  // Its file is made or emptied only once the start-up checks below have passed.
  std::optional<app::InputRecorder> recorder;
  if (!o.recordFile.empty()) recorder.emplace(app::InputRecorder::Deferred(o.recordFile));
  std::optional<AutoPlayer> player;
  if (o.autoplay) player.emplace();
  // Its file too, once the checks have passed.
  std::optional<app::FrameStats> stats;
  if (!o.frameStatsFile.empty()) stats.emplace(o.frameStatsFile);

  // The platform first: it makes the GL context the renderer needs.
  std::unique_ptr<engine::Platform> platform;
  if (needGl) platform = app::MakePlatform();
  std::optional<app::PlatformInput> platformInput;
  if (platform) platformInput.emplace(*platform).suspendable = !o.headless;

  std::unique_ptr<engine::GlRenderBackend> gl;
  if (needGl) gl = std::make_unique<engine::GlRenderBackend>();
  engine::GlRenderBackend* screenshots = gl.get();
  // Each frame the window's events first, then the replay's, then the player's.
  auto input = std::make_unique<app::AppInput>(
      std::vector<engine::InputSource*>{platformInput ? &*platformInput : nullptr,
                                        replay ? &*replay : nullptr, player ? &*player : nullptr},
      recorder ? &*recorder : nullptr);
  // Esc: back to the title from a stage, else quit. Enter and Space: the screen's default button.
  input->onBack = &BackKey::Press;
  input->onSubmit = &SubmitKey::Press;
  std::unique_ptr<engine::Engine> running = engine::EngineSetup::Build({
      .clock = o.headless || (replay && app::ReplaysOnFixedClock()) ? engine::ClockMode::Fixed
                                                                    : engine::ClockMode::Wall,
      .input = std::move(input),
      .audio = app::MakeAudio(o.headless),
      .render = std::move(gl),
      .services = {engine::EngineSetup::Service<engine::SimulatedAdSdk>(engine::SimulatedAdSdkSettings{
                       .mode = engine::ParseAdSimMode(o.ads).value_or(engine::AdSimMode::Fill)}),
                   engine::EngineSetup::Service<engine::DesktopReviewService>()},
  });
  engine::Engine& engine = *running;
  engine.Assets().RequireAssetRoot();

  content::RegisterAll(engine);
  CheckStages(o.stagesFile);
  if (recorder) recorder->Open();
  if (stats) stats->Open();
  ProgressStore::Instance().Open(ProgressFolder(o, std::move(dataDir)));
  engine.Boot(content::BOOT_SCENE);
  // The boot scene's manager enters its first scene in the first frame: the gallery instead.
  if (o.gallery) GameSceneManager::Instance()->firstScene = [] { return std::make_shared<GalleryScene>(); };

  const long frames = o.frames.value_or(-1);
  double last = platform ? platform->Ticks() : 0;
  const int status = app::RunFrames(platform.get(), !o.headless, [&] {
    if (engine.QuitRequested() || (frames >= 0 && static_cast<long>(engine.FrameCount()) >= frames))
      return false;
    if (stats) stats->Begin();
    double now = platform ? platform->Ticks() : 0;
    const std::uint64_t before = engine.FrameCount();
    engine.Frame(now - last);
    last = now;
    // A suspended frame counts none: its picture was taken with the frame before.
    for (const app::Screenshot& s : o.screenshots)
      if (engine.FrameCount() != before && s.frame == static_cast<long>(engine.FrameCount()) && screenshots)
        screenshots->SavePng(s.file);
    if (platform) platform->SwapBuffers();
    if (stats && engine.FrameCount() != before) {
      // The frame's drawing done within it: a software renderer draws on this thread then.
      if (screenshots) screenshots->Finish();
      stats->End(static_cast<long>(engine.FrameCount()));
    }
    return true;
  });
  if (recorder) recorder->Flush();
  if (stats) stats->Flush();
  return status;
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
  if (std::string bad = app::CheckScreenshotFiles(o); !bad.empty()) {
    std::fprintf(stderr, "%s\n", bad.c_str());
    return 2;
  }
  // Before anything starts, as for the screenshots; the file itself is made later.
  if (std::string why = o.recordFile.empty() ? "" : engine::OutputFile::Check(o.recordFile); !why.empty()) {
    std::fprintf(stderr, "tridrop: Failed to write the recording %s: %s.\n",
                 engine::Quote(o.recordFile, engine::QUOTE_NAME_CHARS).c_str(), why.c_str());
    return 2;
  }
  // Colours only on a terminal: piped and redirected logs are compared line for line.
  const engine::TerminalText::Colors colors = engine::TerminalText::Choose(
      isatty(STDOUT_FILENO) != 0, std::getenv("NO_COLOR"), std::getenv("COLORTERM"));
  engine::ConsoleLogSink console(
      colors == engine::TerminalText::Colors::AsWritten
          ? std::function<std::string(std::string_view)>()
          : [colors](std::string_view text) { return engine::TerminalText::Render(text, colors); });
  engine::Log::AddSink(&console);
  engine::Log::SetLevel(ToLevel(o.logLevel));
  int status = 0;
  try {
    status = Run(o);
  } catch (...) {
    // Whatever stops the start, thrown as it may be, ends the run with one line.
    std::fprintf(stderr, "tridrop: %s\n", engine::Failure::Describe(std::current_exception()).c_str());
    status = 2;
  }
  engine::Log::RemoveSink(&console);
  return status;
}
