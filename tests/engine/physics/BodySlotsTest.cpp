// Bodies by slot and generation: an id names its body until the body is freed, and never the
// one placed in the same slot after it.
#include "engine/physics/BodySlots.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// Checks the slot container with a small value type whose name shows which value an id leads to.
// Place hands out an id of index and generation, Find resolves it or gives null, and Free ends it
// so that the index can serve a later value under another generation.
struct Item {
  uint32_t generation = 1;
  bool alive = false;
  std::string name;
};

Item Named(std::string name) {
  Item item;
  item.name = std::move(name);
  return item;
}

TEST(BodySlotsTest, AnIdNamesItsBodyUntilFreedAndNeverTheSlotsNextBody) {
  BodySlots<Item> slots;
  const BodyId a = slots.Place(Named("a"));
  const BodyId b = slots.Place(Named("b"));
  EXPECT_NE(a, b);
  EXPECT_FALSE(a.IsNull());
  // Fatal on failure, since the next line dereferences the result.
  ASSERT_NE(slots.Find(a), nullptr);
  EXPECT_EQ(slots.Find(a)->name, "a");
  EXPECT_EQ(slots.Find(b)->name, "b");
  EXPECT_EQ(slots.Count(), 2u);

  slots.Free(a);
  EXPECT_EQ(slots.Find(a), nullptr);
  EXPECT_EQ(slots.Count(), 1u);
  // Indexing by slot skips the generation check, so it can look into a slot whose id is already
  // dead.
  EXPECT_TRUE(slots[a.index].name.empty()) << "the freed slot lets its value go";

  const BodyId c = slots.Place(Named("c"));
  EXPECT_EQ(c.index, a.index) << "the freed slot is taken again";
  EXPECT_NE(c.generation, a.generation);
  EXPECT_EQ(slots.Find(a), nullptr) << "the old id does not name the new body";
  EXPECT_EQ(slots.Find(c)->name, "c");
  EXPECT_EQ(slots.IdAt(c.index), c);
  EXPECT_EQ(slots.SlotCount(), 2u);
}

TEST(BodySlotsTest, NullAndUnknownIdsNameNothing) {
  BodySlots<Item> slots;
  EXPECT_EQ(slots.Find(BodyId{}), nullptr);
  const BodyId a = slots.Place(Named("a"));
  EXPECT_EQ(slots.Find(BodyId{a.index, 0}), nullptr) << "generation 0 is the null id";
  // One value was placed, so the next index lies outside the slots.
  EXPECT_EQ(slots.Find(BodyId{a.index + 1, a.generation}), nullptr) << "past the last slot";
  EXPECT_EQ(slots.Find(BodyId{a.index, a.generation + 1}), nullptr) << "a generation not yet reached";
}

TEST(BodySlotsTest, FreedSlotsAreTakenLastFreedFirstSoTheSlotsDoNotGrow) {
  BodySlots<Item> slots;
  BodyId ids[3];
  for (BodyId& id : ids) id = slots.Place(Item{});
  slots.Free(ids[0]);
  // Slot 2 is freed after slot 0, so it is handed out first, then slot 0; slot 1 stays taken
  // throughout.
  slots.Free(ids[2]);
  EXPECT_EQ(slots.Place(Item{}).index, ids[2].index);
  EXPECT_EQ(slots.Place(Item{}).index, ids[0].index);
  EXPECT_EQ(slots.SlotCount(), 3u);
  EXPECT_EQ(slots.Count(), 3u);
}

}  // namespace
}  // namespace engine
