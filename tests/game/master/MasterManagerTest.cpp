// Loading the stage table at boot: the stored table, the shipped file and an override file.
#include "game/master/MasterManager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using engine::LogLevel;
using Master::MasterDataError;
using Master::MasterManager;
using Master::MasterStage;
using Master::MasterStageCollection;

// MasterManager is one instance for the whole process, so an override set by one test would still
// hold in the next; it is cleared both before and after each test. Where a test asks whether a
// table was kept or replaced, it compares the table's address, not its content.
class MasterManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { manager().SetStageFileOverride(""); }
  // The override goes first, so the manager is not left with the path of a file whose folder is
  // gone. remove_all does nothing for a test that never called Write.
  void TearDown() override {
    manager().SetStageFileOverride("");
    std::filesystem::remove_all(dir);
  }

  static MasterManager& manager() { return MasterManager::Instance(); }

  // Each call writes the same stages.json, so a second call within a test changes the file behind
  // a path already in use. The unnamed stream closes at the end of its statement, so the text is
  // in the file before the path is returned.
  std::string Write(const std::string& text) {
    std::filesystem::create_directories(dir);
    std::string path = (dir / "stages.json").string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Declared before the engine, so the sink is constructed first and destroyed after it.
  engine::CaptureLogSink log;
  engine::Engine engine;
  // One folder per test and process: ctest runs the tests of this suite in parallel processes,
  // and another run of the suite may share the machine.
  std::filesystem::path dir =
      std::filesystem::path(::testing::TempDir()) /
      ("master_manager_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
       "_" + std::to_string(getpid()));
};

TEST_F(MasterManagerTest, InitLoadsTheShippedTableFromTheAssets) {
  manager().Init();
  ASSERT_TRUE(manager().HasStage());
  auto first = manager().Stage().Get(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->id, 1);
  // A lower bound, so stages can be added to the shipped file without touching this test.
  EXPECT_GE(manager().Stage().GetAll().size(), 12u);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MasterManagerTest, InitUsesARegisteredStoredTableAndDropsItsRepeatedIdsSilently) {
  auto stored = std::make_shared<MasterStageCollection>();
  auto first = std::make_shared<MasterStage>(3, -1, 0.0f, 0, -1, 1, 1, 0, 0, engine::Vec3{}, engine::Vec3{},
                                             engine::Vec3{});
  // A separate object with the same id 3, so the pointer Get(3) returns shows which of the two
  // won.
  auto second = std::make_shared<MasterStage>(*first);
  stored->masterList = {first, second};
  engine::Resources::Register<MasterStageCollection>("MasterData/MasterStage", stored);

  manager().Init();
  EXPECT_EQ(&manager().Stage(), stored.get());
  EXPECT_EQ(manager().Stage().Get(3), first);
  // The repeat is dropped from the lookup by id alone: the list still holds both records.
  EXPECT_EQ(manager().Stage().GetAll().size(), 2u);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(MasterManagerTest, MissingStoredTableThrowsNamingThePathAndKeepsTheTableBefore) {
  manager().InitFromFile(Write(R"({"masterArray": [{"id": 1, "next": -1, "red": 4}]})"));
  MasterStageCollection* before = &manager().Stage();
  // InitFromFile also made its file the override; left in place, Init would take that file and
  // never look for the stored table.
  manager().SetStageFileOverride("");
  engine::Resources::SetAssetRoot((dir / "no_assets").string());
  try {
    manager().Init();
    FAIL() << "no error";
  } catch (const MasterDataError& e) {
    EXPECT_TRUE(std::string(e.what()).starts_with(
        "Failed to load stage table 'MasterData/MasterStage': no such asset"))
        << e.what();
  }
  EXPECT_EQ(&manager().Stage(), before);
}

TEST_F(MasterManagerTest, StageFileOverrideReplacesTheStoredTable) {
  // The second record has no red, which reads as 0, so a red of 9 shows that the first record with
  // an id is the one kept.
  std::string path = Write(R"({"masterArray": [{"id": 1, "next": -1, "red": 9}, {"id": 1}]})");
  manager().SetStageFileOverride(path);
  manager().Init();
  ASSERT_NE(manager().Stage().Get(1), nullptr);
  EXPECT_EQ(manager().Stage().Get(1)->red, 9);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"key duplicated:1"});
}

// The app checks the table before the boot loads it: one read, one "key duplicated" line, and
// the table played is the one checked even if the file changes in between.
TEST_F(MasterManagerTest, AnOverrideFileIsReadOnceForEveryInit) {
  std::string path = Write(R"({"masterArray": [{"id": 1, "next": -1, "red": 9}, {"id": 1}]})");
  manager().SetStageFileOverride(path);
  manager().Init();
  MasterStageCollection* checked = &manager().Stage();
  // Same path, new content: a second read would give red 2 and log more duplicate lines, as id 1
  // now comes three times.
  Write(R"({"masterArray": [{"id": 1, "next": -1, "red": 2}, {"id": 1}, {"id": 1}]})");
  manager().Init();
  EXPECT_EQ(&manager().Stage(), checked);
  EXPECT_EQ(manager().Stage().Get(1)->red, 9);
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"key duplicated:1"});

  // Another file, or the stored table, is read anew.
  manager().SetStageFileOverride("");
  manager().Init();
  EXPECT_NE(&manager().Stage(), checked);
  // The same path as at first, but the stored table was loaded in between, so the file is read
  // again and gives the red 2 written above.
  manager().SetStageFileOverride(path);
  manager().Init();
  EXPECT_EQ(manager().Stage().Get(1)->red, 2);
}

TEST_F(MasterManagerTest, InitFromFileLoadsNowAndLaterInitsReadTheSameFile) {
  std::string path = Write(R"({"masterArray": [{"id": 1, "next": -1, "red": 4}]})");
  manager().InitFromFile(path);
  EXPECT_EQ(manager().Stage().Get(1)->red, 4);
  EXPECT_EQ(manager().StageFileOverride(), path);
  manager().Init();
  EXPECT_EQ(manager().Stage().Get(1)->red, 4);
}

TEST_F(MasterManagerTest, InitFromBadFileThrowsAndChangesNothing) {
  manager().Init();
  MasterStageCollection* before = &manager().Stage();
  std::string path = Write("{\"masterArray\": [\n  {\"id\": }\n]}");
  try {
    manager().InitFromFile(path);
    FAIL() << "no error";
  } catch (const MasterDataError& e) {
    EXPECT_TRUE(
        std::string(e.what()).starts_with("Failed to load stage table '" + path + "': line 2, column"))
        << e.what();
  }
  EXPECT_EQ(&manager().Stage(), before);
  // A file that failed to load does not become the override, so a later Init still goes to the
  // stored table.
  EXPECT_EQ(manager().StageFileOverride(), "");
}
