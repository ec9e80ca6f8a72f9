// check_stages run as a maintainer runs it: it agrees with the game on what a table may hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/RunProgram.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Runs the stage table checker as a separate process on the shipped table, on small tables written
// to a scratch folder and on paths that are no table, then judges it by exit status and printed
// text. Three statuses are told apart: 0 for a table that passes, even with a warning, 1 for one
// that is read but fails its check, 2 for one that cannot be read.
class CheckStagesTest : public support::ScratchFolderTest {
 protected:
  static ProgramRun Check(const std::string& args) {
    return RunProgram(std::string(CHECK_STAGES_BINARY) + " " + args);
  }
};

// Green, blue and the block count are left out; the checker still passes a table made of this
// record.
const char* const SOUND_RECORD =
    R"({"id": 1, "next": -1, "totalBall": -1, "red": 1, "redPos": {"x": 0, "y": 0, "z": 0}})";

TEST_F(CheckStagesTest, TheShippedTableIsSound) {
  ProgramRun r = Check(std::string(TRIDROP_ASSETS_DIR) + "/MasterData/MasterStage.json");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(r.out.ends_with(": ok\n")) << r.out;
}

TEST_F(CheckStagesTest, ARepeatedIdIsAWarningAsTheGameKeepsTheFirstRecord) {
  std::string file =
      Write("dup.json", std::string(R"({"masterArray": [)") + SOUND_RECORD + ", " + SOUND_RECORD + "]}");
  ProgramRun r = Check(file);
  EXPECT_EQ(r.status, 0) << r.out;
  // Standard error is joined to the output, so the warning is found whichever stream it went to.
  EXPECT_NE(
      r.out.find("'" + file + "': warning: key duplicated:1 (the later record with this id is left out)\n"),
      std::string::npos)
      << r.out;
  EXPECT_TRUE(r.out.ends_with("'" + file + "': ok\n")) << r.out;
}

TEST_F(CheckStagesTest, ATableThatFailsItsCheckExitsOne) {
  std::string file = Write("nostart.json", R"({"masterArray": [{"id": 2, "next": -1, "red": 1}]})");
  ProgramRun r = Check(file);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("'" + file + "': table: no record with id 1"), std::string::npos) << r.out;
}

TEST_F(CheckStagesTest, AFileThatCannotBeReadGivesOneLineNamingItAndThePlace) {
  // Both columns name the last character of the number: in the first file 1e999 fills columns 25
  // to 29.
  const std::pair<std::string, std::string> cases[] = {
      // A number beyond double range once ended the tool with an uncaught library exception.
      {Write("max.json", R"({"masterArray": [{"id": 1e999}]})"),
       "line 1, column 29: number overflow parsing '1e999'"},
      {Write("min.json", R"({"masterArray": [{"id": 1, "red": -1e999}]})"),
       "number overflow parsing '-1e999'"},
      {Write("far.json", "2e499"), "line 1, column 5: number overflow parsing '2e499'"},
      {"/dev/zero", "it is a device, not a regular file"},
      {dir.string(), "it is a directory"},
  };
  for (const auto& [file, fragment] : cases) {
    ProgramRun r = Check(file);
    EXPECT_EQ(r.status, 2) << file << "\n" << r.out;
    // An uncaught exception or a usage text would add lines or change the status.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    EXPECT_NE(r.out.find("Failed to load stage table '" + file + "': "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(fragment), std::string::npos) << r.out;
  }
}

}  // namespace
