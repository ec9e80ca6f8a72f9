// check_stages FILE...: loads each stage table as the game does and prints its problems.
// Exit status: 0 all sound, 1 some table has problems, 2 some file cannot be read.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/master/MasterDataError.h"
#include "game/master/MasterStageCollection.h"
#include "game/master/StageTableCheck.h"

namespace {

int CheckFile(const std::string& path) {
  std::vector<std::string> problems;
  try {
    // Duplicate ids are logged while loading and left out of the table: report them too.
    engine::CaptureLogSink log;
    auto table = Master::MasterStageCollection::LoadFromFile(path);
    problems = log.Texts(engine::LogLevel::Error);
    for (std::string& p : problems) p = "table: " + p + " (the later record with this id is left out)";
    for (std::string& p : Master::CheckStageTable(*table)) problems.push_back(std::move(p));
  } catch (const Master::MasterDataError& e) {
    std::printf("%s\n", e.what());
    return 2;
  }
  if (problems.empty()) {
    std::printf("%s: ok\n", path.c_str());
    return 0;
  }
  for (const std::string& p : problems) std::printf("%s: %s\n", path.c_str(), p.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::fprintf(argc < 2 ? stderr : stdout, "usage: check_stages FILE...\n");
    return argc < 2 ? 2 : 0;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) status = std::max(status, CheckFile(argv[i]));
  return status;
}
