// autoplay_lab TABLE.json [TRIES] [STAGE]: how reliably the built-in player clears each stage of a
// table, TRIES tries a stage from fresh starts; the output is explained in game/autoplay/README.md.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/master/MasterManager.h"
#include "tests/support/StageAttempt.h"

// Returns 2 for missing arguments or an exception and 0 otherwise, even when no stage was cleared:
// the result is in the printed counts, not the exit status.
int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: autoplay_lab TABLE.json [TRIES] [STAGE]\n");
    return 2;
  }
  const int tries = argc > 2 ? std::atoi(argv[2]) : 8;
  // 0 means all stages, and atoi also gives 0 for text that is not a number. An id the table lacks
  // leaves the list empty, and the total reads 0/0.
  const int only = argc > 3 ? std::atoi(argv[3]) : 0;
  try {
    // Has to come before Init, so that the masters load from the given table.
    Master::MasterManager::Instance().SetStageFileOverride(argv[1]);
    Master::MasterManager::Instance().Init();
    std::vector<int> ids;
    for (const auto& s : Master::MasterManager::Instance().Stage().GetAll())
      if (!only || s->id == only) ids.push_back(s->id);
    int allCleared = 0, all = 0;
    for (int id : ids) {
      int cleared = 0;
      std::string frames;
      for (int t = 0; t < tries; ++t) {
        const support::AttemptResult r =
            support::PlayAttempt(id, {.player = AutoPlayer::Settings{.firstMoveDelay = 3 * t * (t + 1) / 2}});
        cleared += r.cleared ? 1 : 0;
        if (r.cleared) {
          // A clear at frame 400 on launch 7 with its result at frame 460 prints as "400@7+60".
          frames += " " + std::to_string(r.framesToClear) + "@" + std::to_string(r.clearedAtLaunch);
          if (r.framesToResult > 0) frames += "+" + std::to_string(r.framesToResult - r.framesToClear);
        } else {
          frames += r.timedOut ? " timeout" : " x" + std::to_string(r.framesToResult);
        }
      }
      allCleared += cleared;
      all += tries;
      std::printf("stage %d: %d/%d cleared, frames%s\n", id, cleared, tries, frames.c_str());
      std::fflush(stdout);
    }
    std::printf("all: %d/%d\n", allCleared, all);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "autoplay_lab: %s\n", ex.what());
    return 2;
  }
  return 0;
}
