// The progress record's JSON: what it writes, what it reads back, and what it refuses to read.
#include "game/save/ProgressRecord.h"

#include <gtest/gtest.h>

#include <string>

#include "game/save/SaveError.h"

namespace {

using nlohmann::json;

// Pins the JSON form of the progress record by passing it through nlohmann's conversions in both
// directions and comparing text, fields and error messages. Records are built with Merge, which
// keeps one entry per id, and looked up with Find, which returns null for an id it does not hold.
// Merge clamps values that are out of range, while the reader refuses them with a SaveError naming
// the JSON path.
TEST(ProgressRecordTest, ARecordReadsBackAsItWasWrittenWithItsEntriesInIdOrder) {
  ProgressRecord record;
  record.version = ProgressRecord::FORMAT;
  record.Merge({.id = 7, .stars = 2, .lost = 4});
  // Merged after 7 yet written before it: the output order comes from the id, not from the order
  // of the calls.
  record.Merge({.id = 1, .stars = 3, .lost = 0});
  record.sound = false;
  const json j = record;
  // The text can be compared whole because nlohmann's default object type sorts its keys, so lost
  // comes before stars.
  EXPECT_EQ(
      j.dump(),
      R"({"cleared":[{"id":1,"lost":0,"stars":3},{"id":7,"lost":4,"stars":2}],"sound":false,"version":1})");
  const ProgressRecord back = j.get<ProgressRecord>();
  EXPECT_EQ(back.version, ProgressRecord::FORMAT);
  EXPECT_EQ(back.cleared, record.cleared);
  EXPECT_FALSE(back.sound);
  ASSERT_NE(back.Find(7), nullptr);
  EXPECT_EQ(back.Find(7)->stars, 2);
  EXPECT_EQ(back.Find(2), nullptr);
}

TEST(ProgressRecordTest, MergeKeepsTheBestOfEachFieldAndSaysWhetherAnythingChanged) {
  ProgressRecord record;
  EXPECT_TRUE(record.Merge({.id = 3, .stars = 2, .lost = 5}));
  EXPECT_FALSE(record.Merge({.id = 3, .stars = 1, .lost = 9})) << "worse in both";
  EXPECT_TRUE(record.Merge({.id = 3, .stars = 1, .lost = 2})) << "fewer lost, fewer stars";
  // Stars come from the first merge and lost from the third: the best is kept field by field, even
  // if no single clear reached both.
  EXPECT_EQ(*record.Find(3), (ClearedStage{3, 2, 2}));
  EXPECT_TRUE(record.Merge({.id = 3, .stars = 3, .lost = 4}));
  EXPECT_EQ(*record.Find(3), (ClearedStage{3, 3, 2}));
  EXPECT_TRUE(record.Merge({.id = 4, .stars = 9, .lost = -3})) << "out of range: clamped";
  EXPECT_EQ(*record.Find(4), (ClearedStage{4, 3, 0}));
  EXPECT_EQ(record.cleared.size(), 2u);
}

TEST(ProgressRecordTest, AReadRecordTakesWhatItKnowsMergesRepeatsAndSoundsWhenItDoesNotSay) {
  // The two entries for id 2 fold into one, with max(1, 3) = 3 stars and min(6, 8) = 6 lost.
  // Unknown keys are skipped, and a negative id is accepted and sorts first.
  const ProgressRecord r = json::parse(R"({"version":1,"future":[1,2],"cleared":[
      {"id":2,"stars":1,"lost":6,"when":"now"},{"id":2,"stars":3,"lost":8},{"id":-4,"stars":2,"lost":0}]})")
                               .get<ProgressRecord>();
  EXPECT_TRUE(r.sound);
  ASSERT_EQ(r.cleared.size(), 2u);
  EXPECT_EQ(r.cleared[0], (ClearedStage{-4, 2, 0}));
  EXPECT_EQ(r.cleared[1], (ClearedStage{2, 3, 6}));
}

struct Refused {
  const char* text;
  const char* reason;  ///< what the error says, after "not a progress record: "
};

TEST(ProgressRecordTest, ARecordThatIsNotOneOfOursIsRefusedNamingThePlace) {
  const Refused cases[] = {
      {R"({"cleared":[]})", "/version: missing"},
      {R"({"version":2,"cleared":[]})", "/version: 2, where this game reads 1"},
      {R"({"version":"1","cleared":[]})", "/version: type must be number, but is string"},
      {R"({"version":1})", "/cleared: missing"},
      {R"({"version":1,"cleared":{"id":1}})", "/cleared: type must be array, but is object"},
      {R"({"version":1,"cleared":[3]})", "/cleared/0: type must be object, but is number"},
      {R"({"version":1,"cleared":[{"id":1,"lost":0}]})", "/cleared/0/stars: missing"},
      {R"({"version":1,"cleared":[{"id":1,"stars":1,"lost":0},{"id":2,"stars":4,"lost":0}]})",
       "/cleared/1/stars: 4 is outside 1..3"},
      {R"({"version":1,"cleared":[{"id":1,"stars":0,"lost":0}]})", "/cleared/0/stars: 0 is outside 1..3"},
      {R"({"version":1,"cleared":[{"id":1,"stars":2,"lost":-1}]})", "/cleared/0/lost: -1 is below 0"},
      {R"({"version":1,"cleared":[{"id":1.5,"stars":2,"lost":0}]})",
       "/cleared/0/id: type must be an integer, but is 1.5"},
      {R"({"version":1,"cleared":[{"id":5000000000,"stars":2,"lost":0}]})",
       "/cleared/0/id: number 5000000000 is out of range of a 32-bit int"},
      {R"({"version":1,"cleared":[],"sound":"yes"})", "/sound: type must be boolean, but is string"},
      {R"([1,2])", "top level: type must be object, but is array"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text);
    ProgressRecord record;
    // One entry is there beforehand so that a partial read shows: a reader adding entries as it
    // went would leave two after the case whose first entry is good and second is bad.
    record.Merge({.id = 9, .stars = 1, .lost = 0});
    try {
      json::parse(c.text).get_to(record);
      ADD_FAILURE() << "read";
    } catch (const Utils::SaveError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("not a progress record: ") + c.reason);
    }
    EXPECT_EQ(record.cleared.size(), 1u) << "a refused record leaves the one read into as it was";
  }
}

}  // namespace
