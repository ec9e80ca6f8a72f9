// Headless runs with the built-in player: every stage of a table cleared at its first attempt, the
// leave question and the stage select, back at the title; its recording replays to the same log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/AppRun.h"

namespace {

using apprun::DataPath;
using apprun::Lines;
using apprun::RunResult;
using apprun::RunTridrop;
using Strings = std::vector<std::string>;

const std::string BACK_TO_TITLE = "I <color=yellow>GameScene->TitleScene</color>";
const std::string AUTOPLAY = "I autoplay: ";

// Generous: the player stops the run itself once it is back at the title (the shipped run takes
// about 45,000 frames). Sanitizer builds are several times slower, hence the long timeout.
constexpr const char* FRAME_LIMIT = "--frames 120000";
constexpr int SECONDS = 1800;

RunResult Autoplay(const std::string& more) {
  RunResult r =
      RunProgram(std::string(TRIDROP_BINARY) + " --headless --autoplay " + FRAME_LIMIT + " " + more, SECONDS);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out.find("\nE "), std::string::npos) << "no errors: " << r.out;
  return r;
}

/// The player's lines, without the level mark.
Strings PlayerLines(const RunResult& r) {
  Strings out;
  for (const std::string& line : Lines(r.out))
    if (line.rfind(AUTOPLAY, 0) == 0) out.push_back(line.substr(2));
  return out;
}

/// "autoplay: stage N cleared" for each attempt line, which must give its frames to the decision
/// and from it to the result (within a second and a half); other lines of the player are left out.
Strings AttemptLines(const RunResult& r) {
  static const std::regex attempt(
      R"(autoplay: stage (\d+) (cleared|failed) in (\d+) frames, result after (\d+) frames.*)");
  Strings out;
  for (const std::string& line : PlayerLines(r)) {
    if (line.rfind("autoplay: stage ", 0) != 0) continue;
    std::smatch m;
    if (!std::regex_match(line, m, attempt)) {
      ADD_FAILURE() << "an attempt line without its frames: " << line;
      continue;
    }
    EXPECT_LE(std::stoi(m[4]), 45) << line;
    out.push_back("autoplay: stage " + m[1].str() + " " + m[2].str());
  }
  return out;
}

Strings ClearedInOrder(const std::vector<int>& ids) {
  Strings out;
  for (int id : ids) out.push_back("autoplay: stage " + std::to_string(id) + " cleared");
  return out;
}

/// Once in a run the player asks to leave at a result and stays; back at the title it looks at
/// the stage select, which says every stage of the run is cleared.
void ExpectQuestionAndStageSelect(const RunResult& r, std::size_t stages) {
  const Strings lines = PlayerLines(r);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "autoplay: asked 'Leave the stage?', stays"), 1) << r.out;
  const std::string all = std::to_string(stages) + " of " + std::to_string(stages) + " cleared";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().rfind("autoplay: the stage select says '" + all + ",", 0), 0u) << lines.back();
}

/// The run ended where the player ends it: back at the title, with nothing after the scene change
/// but the player's own back press (which quits).
void ExpectBackAtTitle(const RunResult& r) {
  const Strings lines = Lines(r.out);
  std::string lastScene;
  for (const std::string& line : lines)
    if (line.find("<color=yellow>") != std::string::npos) lastScene = line;
  EXPECT_EQ(lastScene, BACK_TO_TITLE) << r.out;
}

TEST(AutoplayRunTest, ClearsEveryShippedStageAtItsFirstAttemptAndItsRecordingReplaysLineForLine) {
  const std::string recording = apprun::TempPath("autoplay_record.jsonl");
  RunResult played = Autoplay("--record " + recording);
  const std::vector<int> run = apprun::ShippedRun();
  ASSERT_GE(run.size(), 12u);
  EXPECT_EQ(AttemptLines(played), ClearedInOrder(run)) << played.out;
  ExpectQuestionAndStageSelect(played, run.size());
  ExpectBackAtTitle(played);

  // The recording, replayed with nobody playing: every line the game wrote comes again, in order.
  // Only the player's own lines are missing, since the player is not there.
  RunResult replayed = RunTridrop("--headless " + std::string(FRAME_LIMIT) + " --input " + recording);
  EXPECT_EQ(replayed.status, 0) << replayed.out;
  Strings expected;
  for (const std::string& line : Lines(played.out))
    if (line.rfind(AUTOPLAY, 0) != 0) expected.push_back(line);
  EXPECT_EQ(Lines(replayed.out), expected);
  std::remove(recording.c_str());
}

// Tables made for this test: the player knows nothing of them beforehand.
struct TableCase {
  const char* file;
  std::vector<int> stages;
};

TEST(AutoplayRunTest, ClearsTablesItHasNeverSeen) {
  const TableCase cases[] = {
      {"autoplay_one_stage.json", {1}},
      // Goals far out to both sides of the launch point, with no ball limit.
      {"autoplay_far_goals.json", {1, 2}},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.file);
    RunResult r = Autoplay("--stages " + DataPath(c.file));
    EXPECT_EQ(AttemptLines(r), ClearedInOrder(c.stages)) << r.out;
    ExpectQuestionAndStageSelect(r, c.stages.size());
    ExpectBackAtTitle(r);
  }
}

}  // namespace
