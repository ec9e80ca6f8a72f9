// Running the tridrop executable from a test, and reading the pictures it writes.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/master/MasterStageCollection.h"
#include "tests/support/RunProgram.h"

namespace apprun {

using RunResult = ProgramRun;

inline RunResult RunTridrop(const std::string& args) {
  return RunProgram(std::string(TRIDROP_BINARY) + " " + args);
}
/// The same, stopped after `seconds` (status 124): for runs that must end at once.
inline RunResult RunTridropFor(const std::string& args, int seconds) {
  return RunProgram(std::string(TRIDROP_BINARY) + " " + args, seconds);
}

/// A file in the temporary folder, named for this test process: two suites running side by side
/// (a local run beside a CI run) do not write over each other's files.
inline std::string TempPath(const std::string& name) {
  return ::testing::TempDir() + "tridrop_" + std::to_string(getpid()) + "_" + name;
}

/// A file of the tests' own data folder.
inline std::string DataPath(const std::string& name) {
  return std::string(TRIDROP_SOURCE_DIR) + "/tests/app/data/" + name;
}

/// The shipped stages in the order a run plays them: from stage 1 along each next.
inline std::vector<int> ShippedRun() {
  engine::CaptureLogSink log;  // the last next, -1, is looked up and not found
  auto table = Master::MasterStageCollection::LoadFromFile(std::string(TRIDROP_SOURCE_DIR) +
                                                           "/assets/MasterData/MasterStage.json");
  std::vector<int> ids;
  for (auto s = table->Get(1); s && ids.size() <= table->GetAll().size(); s = table->Get(s->next))
    ids.push_back(s->id);
  return ids;
}

/// The lines of a run's output, without their line ends.
inline std::vector<std::string> Lines(const std::string& out) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < out.size()) {
    std::size_t end = out.find('\n', start);
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

/// Reads pixel (x, y) of a picture, y counted from the top.
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  auto* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
  SDL_Color c{p[0], p[1], p[2], p[3]};
  SDL_FreeSurface(rgba);
  return c;
}

}  // namespace apprun
