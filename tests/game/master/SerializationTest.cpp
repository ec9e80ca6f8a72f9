// The list and map wrappers' JSON forms and the map wrapper's write and read hooks.
#include "game/master/Serialization.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using nlohmann::json;

// Covers the list and map wrappers that give bare containers a JSON object form. A list is stored
// under target, a map as two parallel lists, keys and values, in which equal positions belong
// together. OnBeforeSerialize fills those lists from the map before writing, and
// OnAfterDeserialize rebuilds the map from them after reading.
TEST(SerializationTest, ListWrapperIsAnObjectWithTarget) {
  Serialization<int> list({3, 1, 2});
  EXPECT_EQ(json(list), json::parse(R"({"target": [3, 1, 2]})"));

  auto read = json::parse(R"({"target": [5, 6], "other": 1})").get<Serialization<int>>();
  EXPECT_EQ(read.ToList(), (std::vector<int>{5, 6}));
  // An absent target reads as an empty list and is no error.
  EXPECT_TRUE(json::parse("{}").get<Serialization<int>>().ToList().empty());
}

TEST(SerializationTest, BeforeWriteListsEachEntryAtTheSamePositionInKeysAndValues) {
  Serialization<int, std::string> map({{1, "one"}, {2, "two"}, {3, "three"}});
  map.keys = {9};  // stale lists are replaced, not appended to
  map.OnBeforeSerialize();
  ASSERT_EQ(map.keys.size(), 3u);
  ASSERT_EQ(map.values.size(), 3u);
  // The expected value is looked up by key, so the test holds for whatever order the map is walked
  // in.
  for (std::size_t i = 0; i < map.keys.size(); ++i) EXPECT_EQ(map.values[i], map.target.at(map.keys[i]));

  json j = map;
  // The hook has already been called by hand, so a conversion that appended would give 6 keys
  // here.
  ASSERT_EQ(j["keys"].size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(j["values"][i], map.target.at(j["keys"][i].get<int>()));
}

TEST(SerializationTest, MapWrapperRoundTrips) {
  Serialization<std::string, int> map({{"a", 1}, {"b", 2}});
  auto read = json(map).get<Serialization<std::string, int>>();
  EXPECT_EQ(read.ToDictionary(), map.ToDictionary());
}

TEST(SerializationTest, AfterReadUsesTheShorterListAndIgnoresTheRest) {
  struct Case {
    const char* text;
    std::map<int, std::string> expected;
  };
  const Case cases[] = {
      {R"({"keys": [1, 2, 3], "values": ["a", "b"]})", {{1, "a"}, {2, "b"}}},
      {R"({"keys": [1], "values": ["a", "b", "c"]})", {{1, "a"}}},
      {R"({"keys": [4, 5], "values": ["d", "e"]})", {{4, "d"}, {5, "e"}}},
      {R"({"keys": [1, 2]})", {}},
      {"{}", {}},
  };
  for (const Case& c : cases) {
    auto read = json::parse(c.text).get<Serialization<int, std::string>>();
    // Copied into an ordered map so that it can be compared with the expected entries.
    std::map<int, std::string> got(read.target.begin(), read.target.end());
    EXPECT_EQ(got, c.expected) << c.text;
  }
}

TEST(SerializationTest, RepeatedKeyStopsTheRebuildAndKeepsEarlierEntries) {
  Serialization<int, std::string> map;
  map.keys = {1, 2, 1, 3};
  map.values = {"a", "b", "c", "d"};
  // The repeat of 1 is met at index 2. Entries 1 and 2 are already in the map by then and stay,
  // while key 3 is never reached.
  EXPECT_THROW(map.OnAfterDeserialize(), std::invalid_argument);
  std::map<int, std::string> got(map.target.begin(), map.target.end());
  EXPECT_EQ(got, (std::map<int, std::string>{{1, "a"}, {2, "b"}}));

  json repeated = json::parse(R"({"keys": [7, 7], "values": [1, 2]})");
  using IntMap = Serialization<int, int>;
  // Reading runs the same rebuild, so its exception comes out of get. The alias is needed because
  // a comma between template arguments would split the macro's arguments.
  EXPECT_THROW(repeated.get<IntMap>(), std::invalid_argument);
}
