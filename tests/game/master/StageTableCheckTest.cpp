// The stage-table check on faulty tables (the shipped table is checked in tests/assets).
#include "game/master/StageTableCheck.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/master/MasterStageCollection.h"

using Master::CheckStageTable;
using Master::MasterStage;
using Master::MasterStageCollection;

namespace {

// A sound one-stage record; each case spoils a copy of it.
MasterStage Good(int id, int next) {
  // By position: launch x 0, seed 1, no ball limit (-1), one block, and targets 3/0/0, so red is
  // the only shown goal and its position lies inside the goal area. With next set to -1 and id 1
  // this record passes alone; any other next needs a matching record in the table.
  return MasterStage(id, next, 0.0f, 1, -1, 1, 3, 0, 0, {5, -8, 0}, {}, {});
}

// Keeps the records in the given order, because the problem texts name a record by its index as
// well as its id. Repeated ids stay in the list, which the repeated-id case relies on.
MasterStageCollection Table(std::vector<MasterStage> records) {
  MasterStageCollection table;
  for (MasterStage& r : records) table.masterList.push_back(std::make_shared<MasterStage>(r));
  // Lookups by id work only once the map is built, so this comes after the list is filled.
  table.Init();
  return table;
}

// Takes the record by value and returns the changed copy, so a case can spoil one field inside an
// initialiser without affecting another case.
template <class F>
MasterStage With(MasterStage s, F change) {
  change(s);
  return s;
}

}  // namespace

TEST(StageTableCheckTest, SoundTableHasNoProblems) {
  // Stage 1 leads to stage 2, and -1 ends the run there, so each next is either a present id or
  // the end mark.
  EXPECT_TRUE(CheckStageTable(Table({Good(1, 2), Good(2, -1)})).empty());
  // A hidden goal's position is not checked, and red may be the hidden one.
  EXPECT_TRUE(CheckStageTable(Table({With(Good(1, -1),
                                          [](MasterStage& s) {
                                            // A target of 0 hides the goal. The position set next
                                            // lies far outside the area on all three axes and
                                            // would be reported if red were shown.
                                            s.red = 0;
                                            s.redPos = {100, 100, 100};
                                            s.green = 2;
                                            s.greenPos = {-5, 3, 0};
                                          })}))
                  .empty());
}

TEST(StageTableCheckTest, EachFaultNamesTheRecordAndTheField) {
  // The problems are the full expected list, not samples, so a case also fails when the check
  // reports something extra.
  struct Case {
    const char* name;
    // The index in a problem text is the position in this list: in the case where next names
    // nothing, the record with id 2 is record 1.
    std::vector<MasterStage> records;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {"no stage 1", {Good(2, -1)}, {"table: no record with id 1 (every run begins at stage 1)"}},
      {"empty table", {}, {"table: no record with id 1 (every run begins at stage 1)"}},
      {"next names nothing",
       {Good(1, 2), Good(2, 7)},
       {"record 1 (id 2): next: 7 names no record of the table (use -1 for the last stage)"}},
      {"next 0 is not the end",
       {Good(1, 0)},
       {"record 0 (id 1): next: 0 names no record of the table (use -1 for the last stage)"}},
      {"repeated id",
       {Good(1, -1), Good(1, -1)},
       {"record 1 (id 1): id: repeats record 0's id; only the first is used"}},
      {"no target above 0",
       {With(Good(1, -1), [](MasterStage& s) { s.red = 0, s.green = -1, s.blue = 0; })},
       {"record 0 (id 1): red/green/blue: no target above 0, so no ball could ever be launched"}},
      {"total 0",
       {With(Good(1, -1), [](MasterStage& s) { s.totalBall = 0; })},
       {"record 0 (id 1): totalBall: 0 launches no ball and the stage never ends (use -1 for no limit)"}},
      {"total below the targets' share",
       {With(Good(1, -1),
             [](MasterStage& s) {
               // With red and green shown, launches alternate between the two, so 6 balls give 3
               // of each. That covers green's target of 1 but not red's 4, hence one problem.
               s.totalBall = 6, s.red = 4, s.green = 1, s.greenPos = {-5, 0, 0};
             })},
       {"record 0 (id 1): totalBall: 6 balls launch 3 red, fewer than its target 4"}},
      {"blocks out of range",
       {With(Good(1, -1), [](MasterStage& s) { s.initOperatableNum = 6; })},
       {"record 0 (id 1): initOperatableNum: 6 is outside 0..5"}},
      {"launch outside the field",
       {With(Good(1, -1), [](MasterStage& s) { s.generateX = -14.5f; })},
       {"record 0 (id 1): generateX: -14.5 is outside the field (x from -14 to 14)"}},
      {"shown goal off the plane",
       {With(Good(1, -1),
             [](MasterStage& s) {
               // Only z is wrong: 5 and -8 lie within the x and y limits, so this isolates the
               // rule that a shown goal has z = 0.
               s.redPos = {5, -8, 1};
             })},
       {"record 0 (id 1): redPos: (5, -8, 1) is outside the goal area (x from -14 to 14, y from -16 to 20, z "
        "= 0)"}},
      {"shown goal below the blocks",
       {With(Good(1, -1),
             [](MasterStage& s) {
               // Raising blue to 1 shows its goal and so makes its position count. Here y = -20 is
               // below the lower limit of -16, while x and z are fine.
               s.blue = 1, s.bluePos = {0, -20, 0};
             })},
       {"record 0 (id 1): bluePos: (0, -20, 0) is outside the goal area (x from -14 to 14, y from -16 to 20, "
        "z = 0)"}},
      {"several faults in order",
       {Good(2, 5), With(Good(3, -1), [](MasterStage& s) { s.totalBall = 0; })},
       {"table: no record with id 1 (every run begins at stage 1)",
        "record 0 (id 2): next: 5 names no record of the table (use -1 for the last stage)",
        "record 1 (id 3): totalBall: 0 launches no ball and the stage never ends (use -1 for no limit)"}},
  };
  // Whole lists are compared, so order matters too: the problem of the table as a whole comes
  // first, then those of the records by index.
  for (const Case& c : cases) EXPECT_EQ(CheckStageTable(Table(c.records)), c.problems) << c.name;
}

TEST(StageTableCheckTest, LimitedTotalCountsEachColoursShareOfTheCycle) {
  // Targets 3/0/2 cycle red, blue: a total of 5 gives red 3 and blue 2, 4 gives blue only 2.
  auto stage = [](int total) {
    // The total is captured by value, so each call builds an independent record.
    return With(Good(1, -1), [total](MasterStage& s) {
      s.totalBall = total, s.blue = 2, s.bluePos = {-5, 0, 0};
    });
  };
  // Balls 1, 3 and 5 are red and balls 2 and 4 blue, which meets both targets exactly; a total
  // equal to the need is enough.
  EXPECT_TRUE(CheckStageTable(Table({stage(5)})).empty());
  // One ball fewer leaves red with balls 1 and 3, which is 2 of its 3. Blue still gets its 2, so
  // only red is reported.
  EXPECT_EQ(
      CheckStageTable(Table({stage(4)})),
      std::vector<std::string>{"record 0 (id 1): totalBall: 4 balls launch 2 red, fewer than its target 3"});
}
