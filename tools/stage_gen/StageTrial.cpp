/*
 * Plays a stage several times with the automatic player and once with nobody, then decides from
 * the results whether to keep it and how hard it is. Measure runs the attempts and Judge only
 * reads what they left, so the two can happen in different processes: Encode turns a trial into
 * lines of text and Decode rebuilds it beside a stage the caller supplies.
 */
#include "tools/stage_gen/StageTrial.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace stagegen {

namespace {

// Nobody playing a stage without a limit gets this many times the frames the player needed.
constexpr long IDLE_FACTOR = 3;
// Kept when cleared at least KEEP_CLEARS times in KEEP_OF.
constexpr int KEEP_CLEARS = 7, KEEP_OF = 8;
// Physics steps and frames line up again every this many frames.
constexpr int PHASES = 3;

// The order of the fields here must match the reads in Decode, which go by position alone.
std::string Line(const char* tag, const support::AttemptResult& r) {
  std::ostringstream out;
  out << tag << ' ' << r.cleared << ' ' << r.timedOut << ' ' << r.framesToClear << ' ' << r.framesToResult
      << ' ' << r.launched << ' ' << r.clearedAtLaunch << ' ' << r.blocksMoved << ' ' << r.blocksOut << ' '
      << r.totalBall << '\n';
  return out.str();
}

}  // namespace

// The first three tries do not wait; after them the delay grows by ever larger steps: 3, 9, 18 for
// t = 3, 4, 5. Each is a multiple of PHASES, so the wait leaves the phase chosen by StartLater as
// it was.
int FirstMoveDelay(int t) {
  const int late = t - (PHASES - 1);
  return late > 0 ? 3 * late * (late + 1) / 2 : 0;
}

int StartLater(int t) { return t % PHASES; }

Trial Measure(const Master::MasterStage& stage, int tries) {
  Trial trial{stage, {}, std::nullopt};
  long most = 0;
  for (int t = 0; t < tries; ++t) {
    trial.tries.push_back(support::PlayAttempt(
        stage.id, {.player = AutoPlayer::Settings{FirstMoveDelay(t)}, .startLater = StartLater(t)}));
    if (trial.tries.back().cleared) most = std::max(most, trial.tries.back().framesToClear);
  }
  // A stage no try cleared skips the idle run, and its `idle` stays empty.
  if (std::none_of(trial.tries.begin(), trial.tries.end(), [](const auto& r) { return r.cleared; }))
    return trial;
  support::AttemptOptions nobody{.player = std::nullopt};
  // Without a ball limit the idle run is cut off at three times the slowest clear: 900 frames when
  // that took 300.
  if (stage.totalBall < 0) nobody.frameLimit = IDLE_FACTOR * std::max(most, 1L);
  trial.idle = support::PlayAttempt(stage.id, nobody);
  return trial;
}

Verdict Judge(const Trial& trial) {
  Verdict v;
  v.tries = static_cast<int>(trial.tries.size());
  std::vector<long> frames;
  for (const support::AttemptResult& r : trial.tries) {
    if (!r.cleared) continue;
    ++v.cleared;
    frames.push_back(r.framesToClear);
    v.launched += r.launched;
    v.blocksMoved += r.blocksMoved;
    if (r.totalBall > 0) {
      // Balls left over at the clear, counted from `clearedAtLaunch` when it is set; the smallest
      // over the cleared tries is kept.
      const int spare = r.totalBall - (r.clearedAtLaunch > 0 ? r.clearedAtLaunch : r.launched);
      v.spare = v.spare < 0 ? spare : std::min(v.spare, spare);
    }
  }
  v.idleCleared = trial.idle && trial.idle->cleared;
  if (!frames.empty()) {
    std::sort(frames.begin(), frames.end());
    const std::size_t n = frames.size();
    v.medianFrames = n % 2 ? frames[n / 2] : (frames[n / 2 - 1] + frames[n / 2]) / 2;
    v.fewestFrames = frames.front();
    v.mostFrames = frames.back();
    v.launched /= static_cast<double>(n);
    v.blocksMoved /= static_cast<double>(n);
    // The median is scaled up by the failures: 700 frames with 7 clears in 8 tries gives 800. A
    // non-empty `frames` means `cleared` is at least 1.
    v.difficulty = static_cast<double>(v.medianFrames) * v.tries / v.cleared;
  }
  if (v.idleCleared) {
    v.rejected = "cleared by doing nothing";
  } else if (v.tries == 0 || v.cleared * KEEP_OF < KEEP_CLEARS * v.tries) {
    // Compared as whole numbers: of 8 tries, 7 clears pass (56 against 56) and 6 do not (48).
    v.rejected = "cleared " + std::to_string(v.cleared) + " times in " + std::to_string(v.tries);
  } else if (std::any_of(trial.tries.begin(), trial.tries.begin() + std::min(v.tries, PHASES),
                         [](const auto& r) { return !r.cleared; })) {
    // One failure in 8 passes the rate above, yet still rejects the stage here if it is among the
    // first three tries.
    v.rejected = "not cleared at each start with no wait";
  }
  return v;
}

std::string Encode(const Trial& trial) {
  std::string out;
  for (const support::AttemptResult& r : trial.tries) out += Line("try", r);
  if (trial.idle) out += Line("idle", *trial.idle);
  return out;
}

Trial Decode(const Master::MasterStage& stage, const std::string& text) {
  Trial trial{stage, {}, std::nullopt};
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string tag;
    support::AttemptResult r;
    fields >> tag >> r.cleared >> r.timedOut >> r.framesToClear >> r.framesToResult >> r.launched >>
        r.clearedAtLaunch >> r.blocksMoved >> r.blocksOut >> r.totalBall;
    // A line with too few fields, an unreadable number or another tag stops the decoding; empty
    // text gives a trial without tries.
    if (!fields || (tag != "try" && tag != "idle"))
      throw std::runtime_error("stage " + std::to_string(stage.id) + ": a measurement reads \"" + line +
                               "\"");
    if (tag == "try") {
      trial.tries.push_back(r);
    } else {
      trial.idle = r;
    }
  }
  return trial;
}

}  // namespace stagegen
