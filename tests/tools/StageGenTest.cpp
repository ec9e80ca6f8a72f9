// stage_gen: its proposals fit the table the game accepts, its verdicts keep only proven stages,
// and a run of it as a maintainer makes one is repeatable and tells a do-nothing stage apart.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "game/master/MasterStageCollection.h"
#include "game/master/StageTableCheck.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"
#include "tools/stage_gen/StageIdeas.h"
#include "tools/stage_gen/StageTrial.h"
#include "tools/stage_gen/TableText.h"

namespace {

using Master::MasterStage;
using stagegen::Trial;

// Tests the stage generator at two levels. The functions behind it are called directly: proposals
// must fit and survive the game's table loader, Judge must keep or reject hand-made attempt
// results for the right reason, and a trial must survive being turned into text and back. The
// program itself is then run on a small three-stage table to measure it, to propose records that
// can be appended to it, and to refuse bad arguments. Those runs play real attempts, so they are
// given far more time than the other tools' tests.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A tuple of the stage's values, for comparing two stages in one expectation. The floats are
// compared exactly, and the z coordinates are left out.
auto Fields(const MasterStage& s) {
  return std::make_tuple(s.id, s.next, s.generateX, s.initSeed, s.totalBall, s.initOperatableNum, s.red,
                         s.green, s.blue, s.redPos.x, s.redPos.y, s.greenPos.x, s.greenPos.y, s.bluePos.x,
                         s.bluePos.y);
}

TEST(StageGenIdeas, ProposalsAreTablesTheGameAcceptsAndComeAgainFromTheirSeed) {
  for (const stagegen::StageIdea& idea : stagegen::Ideas()) {
    SCOPED_TRACE(idea.name);
    std::vector<MasterStage> stages;
    std::set<std::tuple<float, int, int, float, float>> distinct;
    for (int k = 0; k < 40; ++k) {
      // Seed 11, candidate k, and the id the stage is to carry: 2 to 41 here, leaving 1 for the
      // stage put in front below.
      MasterStage s = stagegen::Propose(idea, 11, k, 2 + k);
      // A second call with the same arguments must give the same stage, so a proposal may not
      // depend on the calls made before it.
      EXPECT_EQ(Fields(s), Fields(stagegen::Propose(idea, 11, k, 2 + k))) << "candidate " << k;
      EXPECT_TRUE(stagegen::Fits(s));
      // What the shipped table holds every stage to: red plays, a block is out, and no shown goal
      // stands under the launch's straight fall.
      EXPECT_GE(s.red, 1);
      EXPECT_GE(s.initOperatableNum, 1);
      for (auto [target, pos] :
           {std::pair{s.red, s.redPos}, std::pair{s.green, s.greenPos}, std::pair{s.blue, s.bluePos}})
        if (target > 0) {
          // Measured across only, whatever the height: with the launch at x = 0, a shown goal has
          // to stand at 3.5 or beyond on either side.
          EXPECT_GE(std::abs(pos.x - s.generateX), 3.5f);
        }
      distinct.insert({s.generateX, s.red, s.totalBall, s.redPos.x, s.redPos.y});
      stages.push_back(s);
    }
    // Guards against a generator that ignores the candidate number, which would pass the checks
    // above with 40 equal stages.
    EXPECT_GT(distinct.size(), 10u) << "the draws hardly vary";
    // As one table, linked in order: the game's own check finds nothing.
    for (std::size_t i = 0; i + 1 < stages.size(); ++i) stages[i].next = stages[i + 1].id;
    // Candidate 99 lies outside the 0 to 39 drawn above. It takes id 1, as the table check demands
    // a record with that id.
    stages.insert(stages.begin(), stagegen::Propose(idea, 11, 99, 1));
    stages.front().next = 2;
    engine::CaptureLogSink log;
    auto table = Master::MasterStageCollection::LoadFromJson(stagegen::TableText(stages));
    // The loader reports what it leaves out through the log, so an empty log means it took the
    // table as it stands.
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(Master::CheckStageTable(*table), std::vector<std::string>{});
    // Must hold before the loop below indexes the loaded table by position.
    ASSERT_EQ(table->GetAll().size(), stages.size());
    // Exact equality again, so the text has to carry enough digits to bring each float back
    // unchanged.
    for (std::size_t i = 0; i < stages.size(); ++i) EXPECT_EQ(Fields(*table->GetAll()[i]), Fields(stages[i]));
  }
}

TEST(StageGenIdeas, TheFitRefusesWhatTheFieldCannotHold) {
  // A stage that fits: launch at x = 0, red and green with a target of 3 at x = 8 and x = -8, blue
  // hidden by its target of 0, and no ball limit.
  auto base = [] { return MasterStage(5, -1, 0, 0, -1, 1, 3, 3, 0, {8, -10, 0}, {-8, -10, 0}, {0, 0, 0}); };
  EXPECT_TRUE(stagegen::Fits(base()));
  struct Case {
    const char* what;
    void (*change)(MasterStage&);
  };
  const Case cases[] = {
      {"a goal under the launch", [](MasterStage& s) { s.redPos.x = 2; }},
      {"two cups overlapping",
       [](MasterStage& s) {
         // Red stands at (8, -10), so the cups are 3 across and 2 up from each other, about 3.6
         // apart. Both are still clear of the launch, which leaves the overlap as the cause.
         s.greenPos = {11, -8, 0};
       }},
      {"a goal outside the field", [](MasterStage& s) { s.redPos.x = 14; }},
      {"a goal above the launch line's reach", [](MasterStage& s) { s.redPos.y = 19; }},
      {"too few balls for green", [](MasterStage& s) { s.totalBall = 5; }},
      {"no block", [](MasterStage& s) { s.initOperatableNum = 0; }},
      {"no red", [](MasterStage& s) { s.red = 0; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so that a refusal can come from this one change alone.
    MasterStage s = base();
    c.change(s);
    EXPECT_FALSE(stagegen::Fits(s)) << c.what;
  }
  // A hidden goal may stand anywhere.
  MasterStage hidden = base();
  hidden.blue = 0;
  // A height of 40 is far above the 19 that was refused for a shown goal.
  hidden.bluePos = {0, 40, 0};
  EXPECT_TRUE(stagegen::Fits(hidden));
}

// A cleared attempt, with the result 10 frames after the clear and one more ball launched than the
// one that filled the last goal. The default of -1 for `totalBall` means no limit.
support::AttemptResult Cleared(long frames, int atLaunch = 0, int totalBall = -1) {
  support::AttemptResult r;
  r.cleared = true;
  r.framesToClear = frames;
  r.framesToResult = frames + 10;
  r.launched = atLaunch + 1;
  r.clearedAtLaunch = atLaunch;
  r.blocksMoved = 1;
  r.blocksOut = 2;
  r.totalBall = totalBall;
  return r;
}

// An attempt that reached its result without a clear; the remaining fields keep their defaults.
support::AttemptResult Failed() {
  support::AttemptResult r;
  r.framesToResult = 900;
  return r;
}

// Wraps the given tries in a trial of one fixed stage. The idle attempt, in which nobody plays, is
// a failed one; `idleClears` flips its cleared flag and leaves the rest.
Trial Tries(std::vector<support::AttemptResult> tries, bool idleClears = false) {
  Trial t{MasterStage(9, -1, 0, 0, -1, 1, 3, 0, 0, {8, -10, 0}, {}, {}), std::move(tries), Failed()};
  t.idle->cleared = idleClears;
  return t;
}

TEST(StageGenJudge, KeepsOnlyStagesThePlayerProvesAndNobodyClears) {
  const std::vector<support::AttemptResult> good(8, Cleared(300));
  // Places count from 0: index 2 is the third try, a start with no wait, where one miss is enough
  // to reject. A miss at index 3 is tolerated, so `sevenThirdFails` and `sevenOfEight` have the
  // same count but opposite verdicts.
  std::vector<support::AttemptResult> sixOfEight = good, sevenThirdFails = good, sevenOfEight = good;
  sixOfEight[3] = sixOfEight[5] = Failed();
  sevenThirdFails[2] = Failed();
  sevenOfEight[3] = Failed();
  struct Case {
    const char* what;
    Trial trial;
    // The exact reason Judge gives; empty when the stage is kept.
    std::string rejected;
  };
  const Case cases[] = {
      {"every try clears", Tries(good), ""},
      {"7 in 8", Tries(sevenOfEight), ""},
      {"6 in 8", Tries(sixOfEight), "cleared 6 times in 8"},
      {"7 in 8 but not the third, a start with no wait", Tries(sevenThirdFails),
       "not cleared at each start with no wait"},
      {"nobody clears it too", Tries(good, true), "cleared by doing nothing"},
      {"no try clears", Tries(std::vector<support::AttemptResult>(8, Failed())), "cleared 0 times in 8"},
  };
  for (const Case& c : cases) EXPECT_EQ(stagegen::Judge(c.trial).rejected, c.rejected) << c.what;
}

TEST(StageGenJudge, MeasuresTheClearedTriesAndMakesMissesCountAsHarder) {
  // The clears are out of order, so the median needs a sort. The limit of 20 is set on the
  // attempts while the stage in Tries has none, so the spare balls have to come from the attempts.
  const stagegen::Verdict v = stagegen::Judge(Tries(
      {Cleared(300, 9, 20), Cleared(500, 14, 20), Failed(), Cleared(420, 12, 20), Cleared(360, 10, 20)}));
  EXPECT_EQ(v.cleared, 4);
  EXPECT_EQ(v.tries, 5);
  // With four clears the median is the mean of the middle two: (360 + 420) / 2.
  EXPECT_EQ(v.medianFrames, 390);  // of 300, 360, 420, 500
  EXPECT_EQ(v.fewestFrames, 300);
  EXPECT_EQ(v.mostFrames, 500);
  // The tightest clear decides: the four leave 11, 6, 8 and 10 balls.
  EXPECT_EQ(v.spare, 6);  // 20 balls, the last goal filled by the 14th
  // The median is scaled by tries over clears: 390 * 5 / 4 = 487.5, where five clears out of five
  // would have left it at 390.
  EXPECT_DOUBLE_EQ(v.difficulty, 390.0 * 5 / 4);
  EXPECT_DOUBLE_EQ(v.launched, (10 + 15 + 13 + 11) / 4.0);
  EXPECT_EQ(stagegen::Judge(Tries({Cleared(300)})).spare, -1) << "no limit, nothing to spare";
}

TEST(StageGenTrial, ATrialComesBackFromItsTextAsItWent) {
  Trial t = Tries({Cleared(300, 9, 20), Failed()});
  // Sets a flag that both helpers leave false, so that losing it in the text would show.
  t.tries[1].timedOut = true;
  // The stage is handed over separately; the text has to bring back the tries and the idle
  // attempt.
  const Trial back = stagegen::Decode(t.stage, stagegen::Encode(t));
  ASSERT_EQ(back.tries.size(), 2u);
  ASSERT_TRUE(back.idle);
  auto fields = [](const support::AttemptResult& r) {
    return std::make_tuple(r.cleared, r.timedOut, r.framesToClear, r.framesToResult, r.launched,
                           r.clearedAtLaunch, r.blocksMoved, r.blocksOut, r.totalBall);
  };
  for (std::size_t i = 0; i < 2; ++i) EXPECT_EQ(fields(back.tries[i]), fields(t.tries[i]));
  EXPECT_EQ(fields(*back.idle), fields(*t.idle));
  // Too few values after a known word, then the right number of values after an unknown one.
  EXPECT_THROW(stagegen::Decode(t.stage, "try 1 0 300\n"), std::runtime_error);
  EXPECT_THROW(stagegen::Decode(t.stage, "tried 1 0 1 1 1 1 1 1 1\n"), std::runtime_error);
}

class StageGenRunTest : public support::ScratchFolderTest {
 protected:
  static ProgramRun StageGen(const std::string& args) {
    // Three jobs at once, so the order in which they finish must not show in the output. A run is
    // stopped after 900 seconds and would then read as status 124.
    return RunProgram(std::string(STAGE_GEN_BINARY) + " " + args + " --jobs 3", 900);
  }
};

// Stage 2 needs a block moved; stage 3's goal stands under the launch, so its balls fall in alone.
const char* const SMALL_TABLE = R"({"masterArray": [
  {"id": 1, "next": 2, "generateX": 0, "initSeed": 1, "totalBall": -1, "initOperatableNum": 1, "red": 2,
   "redPos": {"x": 8, "y": -10, "z": 0}},
  {"id": 2, "next": 3, "generateX": -4, "initSeed": 2, "totalBall": -1, "initOperatableNum": 1, "red": 2,
   "redPos": {"x": 6, "y": -6, "z": 0}},
  {"id": 3, "next": -1, "generateX": 0, "initSeed": 3, "totalBall": 4, "initOperatableNum": 1, "red": 2,
   "redPos": {"x": 0, "y": -10, "z": 0}}]})";

TEST_F(StageGenRunTest, MeasuringATableTellsTheStageNobodyNeedsToPlayAndDrawsEveryStage) {
  const std::string table = Write("table.json", SMALL_TABLE);
  const std::string plot = (dir / "curve.svg").string();
  ProgramRun r = StageGen("measure " + table + " --tries 2 --plot " + plot);
  // Status 1 is the expected outcome here, as stage 3 is rejected.
  EXPECT_EQ(r.status, 1) << "a stage is not kept: " << r.out;
  std::vector<std::string> verdicts;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) {
    // The closing "kept 2 of 3" also speaks of keeping; a line that starts with the word is not
    // taken for a stage's verdict.
    if (line.find(" kept") != std::string::npos && line.find("kept ") != 0) verdicts.push_back("kept");
    if (line.find("cleared by doing nothing") != std::string::npos) verdicts.push_back("nothing");
  }
  // The order matters too: verdicts come in the order of the table, with stage 3 last.
  EXPECT_EQ(verdicts, (std::vector<std::string>{"kept", "kept", "nothing"})) << r.out;
  EXPECT_NE(r.out.find("kept 2 of 3\n"), std::string::npos) << r.out;
  const std::string svg = Read(plot);
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // text begins.
  EXPECT_EQ(svg.rfind("<svg ", 0), 0u);
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // The rejected stage must be drawn as well.
  for (int id : {1, 2, 3})
    EXPECT_NE(svg.find("<title>stage " + std::to_string(id) + ": "), std::string::npos) << id;
}

TEST_F(StageGenRunTest, ProposingAgainWithTheSameSeedWritesTheSameRecordsReadyToAppend) {
  const std::string table = Write("table.json", SMALL_TABLE);
  std::string written[2];
  for (int run = 0; run < 2; ++run) {
    const std::string out = (dir / ("records" + std::to_string(run) + ".json")).string();
    // Both runs get the same arguments except for the output file, so the second cannot pick up
    // what the first wrote.
    ProgramRun r = StageGen("propose --idea one-colour,tight-limit --count 2 --tries 2 --seed 5 --table " +
                            table + " --out " + out);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("seed 5, 2 tries each\n"), std::string::npos) << r.out;
    written[run] = Read(out);
  }
  EXPECT_EQ(written[0], written[1]);
  // Two empty files would have passed the comparison above.
  ASSERT_FALSE(written[0].empty()) << "no candidate kept";
  // Appended after the table's last stage, linked to it, they make a table the game accepts.
  std::string text = SMALL_TABLE;
  // Stage 3 is the one record of the small table with next -1; it now leads to 4, the first
  // proposed id.
  text.replace(text.find("\"next\": -1"), 10, "\"next\": 4");
  // The closing "}]}" is opened up after the last record's brace. The written text holds bare
  // records without an array around them, so a comma before it and "]}" after it complete the
  // table.
  text.replace(text.rfind("}]}"), 3, "},\n" + written[0] + "]}");
  engine::CaptureLogSink log;
  auto appended = Master::MasterStageCollection::LoadFromJson(text);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(Master::CheckStageTable(*appended), std::vector<std::string>{});
  // The new records start one above the table's highest id, 3, and the last of them ends the
  // chain.
  EXPECT_EQ(appended->GetAll()[3]->id, 4);
  EXPECT_EQ(appended->GetAll().back()->next, -1);
}

TEST_F(StageGenRunTest, BadArgumentsStopWithTheReasonAndTheUsage) {
  struct Case {
    const char* args;
    const char* says;
  };
  const Case cases[] = {
      {"", "say what to do"},
      {"shuffle", "no such command: shuffle"},
      {"measure", "measure needs a table"},
      {"propose --idea nonsense", "no idea is named \"nonsense\" (stage_gen ideas lists them)"},
      {"propose --tries 0", "--tries takes a whole number from 1 to 64, not \"0\""},
      {"propose --count", "--count needs a value"},
      {"measure t.json --seed 3", "unknown option for measure: --seed"},
  };
  for (const Case& c : cases) {
    // Run without the fixture's added --jobs option, so that the arguments under test are the only
    // ones the tool sees.
    ProgramRun r = RunProgram(std::string(STAGE_GEN_BINARY) + " " + c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    // The line end is part of the match, so the reason has to end there with nothing added.
    EXPECT_NE(r.out.find(std::string("stage_gen: ") + c.says + "\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("usage: stage_gen"), std::string::npos) << r.out;
  }
  // A well-formed command on a missing file also gives 2, which keeps it apart from the 1 of a
  // measured table with a rejected stage.
  ProgramRun missing = StageGen("measure " + (dir / "none.json").string());
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.out.find("none.json"), std::string::npos) << missing.out;
}

}  // namespace
