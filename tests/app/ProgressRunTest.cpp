// Whole runs of the executable and the player's progress: where a run keeps it, that scripted
// runs never touch the player's data folder, and a returning player's PLAY.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "game/save/JsonSaver.h"
#include "game/save/ProgressStore.h"
#include "tests/app/AppRun.h"

namespace {

namespace fs = std::filesystem;
using apprun::DataPath;
using apprun::Lines;
using apprun::RunResult;
using apprun::RunTridrop;
using apprun::TempPath;

class ProgressRunTest : public ::testing::Test {
 protected:
  ProgressRunTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::absolute(TempPath(std::string("progress_") + info->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~ProgressRunTest() override { fs::remove_all(dir); }

  /// The record in a progress file, as save_file decode prints it.
  static std::string Decoded(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const engine::Bytes bytes(std::istreambuf_iterator<char>(in), {});
    Utils::SaveCipher cipher(Utils::SaveSettings::FromEnvironment());
    return Utils::SaveCodec::Decode(bytes, cipher).dump();
  }
  static void WriteRecord(const fs::path& file, const nlohmann::json& record) {
    const engine::Bytes bytes = Utils::JsonSaver::GetBytesOfSaveDataWithEncrypt(record);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static bool Empty(const fs::path& folder) { return fs::is_empty(folder); }
  /// The run's lines that begin with `prefix`.
  static std::vector<std::string> LinesFrom(const RunResult& r, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& line : Lines(r.out))
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
  }

  fs::path dir;
};

TEST_F(ProgressRunTest, ScriptedRunsStartAfreshAndLeaveThePlayersDataFolderAlone) {
  // A player's folder with a record in it: a scripted run must neither read it nor write it.
  const fs::path home = dir / "data";
  fs::create_directories(home / "tridrop");
  WriteRecord(home / "tridrop" / ProgressStore::FILE_NAME,
              {{"version", 1}, {"cleared", {{{"id", 1}, {"stars", 3}, {"lost", 0}}}}, {"sound", true}});
  const std::string player = Decoded(home / "tridrop" / ProgressStore::FILE_NAME);
  const std::string env = "env XDG_DATA_HOME=" + home.string() + " ";
  const std::string shortTable = " --stages " + DataPath("short_stages.json");
  const std::string runs[] = {
      "--headless --input " + DataPath("stage1_to_stage2.jsonl") + " --frames 430",
      "--headless --autoplay --frames 3000" + shortTable,
      "--frames 40",
      "--headless --frames 40 --screenshot 40:" + (dir / "shot.png").string(),
  };
  for (const std::string& args : runs) {
    SCOPED_TRACE(args);
    const std::string windowed =
        args.find("--headless") == std::string::npos ? "SDL_VIDEODRIVER=offscreen " : "";
    RunResult r = RunProgram(env + windowed + TRIDROP_BINARY + " " + args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(LinesFrom(r, "E ").empty()) << r.out;
    // A fresh start: the first result is stage 1's, which the player's record has cleared.
    const std::vector<std::string> results = LinesFrom(r, "I Stage ");
    if (!results.empty()) {
      EXPECT_EQ(results.front().rfind("I Stage 1 ", 0), 0u) << r.out;
    }
    EXPECT_EQ(Decoded(home / "tridrop" / ProgressStore::FILE_NAME), player);
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "tridrop"), fs::directory_iterator()), 1);
  }
}

TEST_F(ProgressRunTest, DataDirKeepsTheClearsAndTheNextRunPlaysOnAtTheFirstStageNotCleared) {
  const std::string args = "--headless --data-dir " + (dir / "kept").string() + " --stages " +
                           DataPath("short_stages.json") + " --frames 520 --input ";
  RunResult first = RunTridrop(args + DataPath("retry.jsonl"));
  ASSERT_EQ(first.status, 0) << first.out;
  EXPECT_EQ(LinesFrom(first, "I Stage "),
            (std::vector<std::string>{
                "I Stage 1 FAILED: red 0/2, green 0/0, blue 0/0, balls 4, blocks 1",
                "I Stage 1 CLEAR!: red 4/2, green 0/0, blue 0/0, balls 4, blocks 1, stars 3"}));
  // Four launched, four scored: nothing lost, no extra block.
  EXPECT_EQ(Decoded(dir / "kept" / ProgressStore::FILE_NAME),
            R"({"cleared":[{"id":1,"lost":0,"stars":3}],"sound":true,"version":1})");

  // A tap on PLAY alone: it now begins at stage 2, which nobody moves a block for.
  RunResult second = RunTridrop(args + DataPath("play.jsonl"));
  ASSERT_EQ(second.status, 0) << second.out;
  const std::vector<std::string> results = LinesFrom(second, "I Stage ");
  ASSERT_FALSE(results.empty()) << second.out;
  EXPECT_EQ(results.front().rfind("I Stage 2 FAILED", 0), 0u) << second.out;
  EXPECT_TRUE(LinesFrom(second, "E ").empty()) << second.out;
}

TEST_F(ProgressRunTest, AWindowedRunReadsThePlayersFolderAndAFileThatDoesNotReadIsOneErrorAndIsKept) {
  const fs::path file = dir / "tridrop" / ProgressStore::FILE_NAME;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << "not a save file";
  // A player's run is one that nothing scripts, so nothing ends it: it is stopped after a while.
  RunResult r = RunProgram("env XDG_DATA_HOME=" + dir.string() +
                           " SDL_VIDEODRIVER=offscreen timeout 3 " TRIDROP_BINARY);
  EXPECT_EQ(r.status, 124) << r.out;
  const std::vector<std::string> errors = LinesFrom(r, "E ");
  ASSERT_EQ(errors.size(), 1u) << r.out;
  EXPECT_EQ(errors[0].rfind(std::string("E ") + Utils::JsonSaver::ERROR_PREFIX, 0), 0u) << r.out;
  EXPECT_NE(r.out.find("InitializeScene->TitleScene"), std::string::npos) << "a fresh start: " << r.out;
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not a save file");
}

}  // namespace
