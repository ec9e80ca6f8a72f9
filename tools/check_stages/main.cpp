// check_stages FILE...: loads each stage table as the game does and prints its problems. Exit status:
// 0 all sound (warnings allowed), 1 some table has problems, 2 some file cannot be read.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Quote.h"
#include "game/master/MasterDataError.h"
#include "game/master/MasterStageCollection.h"
#include "game/master/StageTableCheck.h"

namespace {

int CheckFile(const std::string& path) {
  const std::string file = engine::Quote(path, engine::QUOTE_NAME_CHARS);
  std::vector<std::string> warnings;
  std::vector<std::string> problems;
  try {
    // A repeated id is logged while loading and that record is left out; the game starts on
    // such a table the same way, so it is worth a warning, not a failure.
    engine::CaptureLogSink log;
    auto table = Master::MasterStageCollection::LoadFromFile(path);
    warnings = log.Texts(engine::LogLevel::Error);
    problems = Master::CheckStageTable(*table);
  } catch (const Master::MasterDataError& e) {
    std::printf("%s\n", e.what());
    return 2;
  }
  for (const std::string& w : warnings)
    std::printf("%s: warning: %s (the later record with this id is left out)\n", file.c_str(), w.c_str());
  for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
  if (problems.empty()) std::printf("%s: ok\n", file.c_str());
  return problems.empty() ? 0 : 1;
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
