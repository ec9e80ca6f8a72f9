// The keyed table: map building from the stored list, lookups, and the JSON form's duplicates.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/master/MasterStageCollection.h"

using engine::LogLevel;
using Master::MasterStage;
using Master::MasterStageCollection;

namespace {

// Checks the keyed stage table along its two ways in: records placed in masterList and indexed by
// Init, and JSON text handed to LoadFromJson. Get looks a record up by id and GetAll gives the
// stored list, and both hand out the same shared records. A repeated id separates the two ways:
// the stored list keeps both records and logs nothing, while the JSON form logs an error and drops
// the later one from the list too.
std::shared_ptr<MasterStage> Stage(int id, int next) {
  return std::make_shared<MasterStage>(id, next, 0.0f, 0, -1, 1, 1, 0, 0, engine::Vec3{}, engine::Vec3{},
                                       engine::Vec3{});
}

constexpr const char* TWO_RECORDS_OF_ID_3 = R"({"masterArray": [
  {"id": 3, "next": 10},
  {"id": 3, "next": 20},
  {"id": 4, "next": -1}
]})";

}  // namespace

TEST(MasterElementCollectionTest, StoredListWithRepeatedIdKeepsFirstInMapAndBothInListSilently) {
  engine::CaptureLogSink log;
  MasterStageCollection table;
  auto first = Stage(3, 10), second = Stage(3, 20);
  table.masterList = {first, second};
  // The map is built from masterList here, so the list has to be filled first. Of the two records
  // with id 3, the one at index 0 wins the key.
  table.Init();

  EXPECT_EQ(table.Get(3), first);
  ASSERT_EQ(table.GetAll().size(), 2u);
  EXPECT_EQ(table.GetAll()[1], second);
  EXPECT_TRUE(log.Entries().empty());
}

TEST(MasterElementCollectionTest, JsonFormWithRepeatedIdLogsOneErrorAndKeepsOnlyTheFirst) {
  engine::CaptureLogSink log;
  auto table = MasterStageCollection::LoadFromJson(TWO_RECORDS_OF_ID_3);

  EXPECT_EQ(log.Entries(),
            (std::vector<engine::CaptureLogSink::Entry>{{LogLevel::Error, "key duplicated:3"}}));
  ASSERT_NE(table->Get(3), nullptr);
  EXPECT_EQ(table->Get(3)->next, 10);
  // Three records were read but two remain: the second id 3 is gone from the list as well, so id 4
  // moves up to index 1.
  ASSERT_EQ(table->GetAll().size(), 2u);
  EXPECT_EQ(table->GetAll()[0]->next, 10);
  EXPECT_EQ(table->GetAll()[1]->id, 4);
}

TEST(MasterElementCollectionTest, RecordsAreSharedByListAndMapAndInitKeepsThem) {
  auto table = MasterStageCollection::LoadFromJson(TWO_RECORDS_OF_ID_3);
  auto record = table->Get(4);
  EXPECT_EQ(record, table->GetAll()[1]);
  table->Init();
  // This compares pointers, not fields, so an Init that rebuilt the map with copied records would
  // fail here.
  EXPECT_EQ(table->Get(4), record);
  // Equal addresses prove that GetAll returns masterList itself and not a copy.
  EXPECT_EQ(&table->GetAll(), &table->masterList);
}

TEST(MasterElementCollectionTest, GetOfMissingIdWarnsWithTheKeyAndReturnsNull) {
  auto table = MasterStageCollection::LoadFromJson(TWO_RECORDS_OF_ID_3);
  for (auto [key, text] :
       {std::pair{99, "99 not found"}, std::pair{-1, "-1 not found"}, std::pair{0, "0 not found"}}) {
    // A new sink for each key starts the count at zero, so the check for exactly one entry covers
    // this lookup alone.
    engine::CaptureLogSink log;
    EXPECT_EQ(table->Get(key), nullptr) << key;
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{text});
    EXPECT_EQ(log.Entries().size(), 1u);
  }
}

TEST(MasterElementCollectionTest, EmptyMasterArrayGivesEmptyTableWhoseLookupsWarn) {
  // Text without any masterArray must behave like an empty array: no error, and an empty table.
  for (const char* text : {R"({"masterArray": []})", "{}"}) {
    engine::CaptureLogSink log;
    auto table = MasterStageCollection::LoadFromJson(text);
    EXPECT_TRUE(table->GetAll().empty()) << text;
    EXPECT_EQ(table->Get(1), nullptr);
    EXPECT_EQ(log.Texts(LogLevel::Warning), std::vector<std::string>{"1 not found"});
  }
}

TEST(MasterElementCollectionTest, GenericLoadFillsAndReturnsTheGivenInstanceReplacingItsRecords) {
  auto table = std::make_shared<MasterStageCollection>();
  table->masterList = {Stage(7, -1)};
  table->Init();

  auto same = MasterStageCollection::LoadFromJson(table, R"({"masterArray": [{"id": 1}]})");
  // The table passed in is filled in place and the same pointer comes back, so other holders of it
  // see the new records.
  EXPECT_EQ(same, table);
  ASSERT_EQ(table->GetAll().size(), 1u);
  EXPECT_EQ(table->GetAll()[0]->id, 1);
  engine::CaptureLogSink log;
  EXPECT_EQ(table->Get(7), nullptr);
}
