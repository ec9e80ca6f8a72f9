/*
 * Pins down the table that maps collision layer names to indices 0..31 and to mask bits. Each test
 * starts from a fresh table, which already holds "Default" at 0, so the first name registered gets
 * 1. Lookups answer an unknown name with -1 and an unused index with an empty string, while
 * registering or building a mask throws on bad input.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/physics/PhysicsLayers.h"

namespace engine {
namespace {

TEST(PhysicsLayersTest, StartsWithDefaultAtZero) {
  PhysicsLayers layers;
  EXPECT_EQ(layers.Count(), 1);
  EXPECT_EQ(layers.NameToLayer("Default"), 0);
  EXPECT_EQ(layers.LayerToName(0), "Default");
  EXPECT_EQ(layers.NameToLayer("Ball"), -1);
}

TEST(PhysicsLayersTest, RegisterGivesNextIndexAndIsIdempotent) {
  PhysicsLayers layers;
  EXPECT_EQ(layers.Register("Ball"), 1);
  EXPECT_EQ(layers.Register("Block"), 2);
  EXPECT_EQ(layers.Register("Ball"), 1);
  EXPECT_EQ(layers.Register("Default"), 0);
  EXPECT_EQ(layers.Count(), 3);
  EXPECT_EQ(layers.NameToLayer("Block"), 2);
  EXPECT_EQ(layers.LayerToName(2), "Block");
  // Names are case-sensitive, as content spells them.
  EXPECT_EQ(layers.NameToLayer("ball"), -1);
}

TEST(PhysicsLayersTest, LayerToNameIsEmptyOutsideRegisteredRange) {
  PhysicsLayers layers;
  layers.Register("Ball");
  // Covers below the range, free slots inside it (2 and 31), the first index past it, and one far
  // beyond.
  for (int layer : {-1, 2, 31, 32, 1000}) {
    EXPECT_EQ(layers.LayerToName(layer), "") << layer;
  }
}

TEST(PhysicsLayersTest, HoldsExactly32Layers) {
  PhysicsLayers layers;
  // Starts at 1 because "Default" holds 0; 31 registrations then fill all 32 slots.
  for (int i = 1; i < PhysicsLayers::MAX_LAYERS; ++i) {
    EXPECT_EQ(layers.Register("L" + std::to_string(i)), i);
  }
  EXPECT_EQ(layers.LayerToName(31), "L31");
  EXPECT_THROW(layers.Register("OneTooMany"), std::length_error);
  // A known name still resolves when the table is full.
  EXPECT_EQ(layers.Register("L5"), 5);
}

TEST(PhysicsLayersTest, RejectsEmptyName) {
  PhysicsLayers layers;
  EXPECT_THROW(layers.Register(""), std::invalid_argument);
}

TEST(PhysicsLayersTest, GetMaskSetsOneBitPerNamedLayer) {
  PhysicsLayers layers;
  layers.Register("Ball");
  // L2 to L30 take indices 2 to 30, which leaves 31, the last one, for "Top".
  for (int i = 2; i < 31; ++i) layers.Register("L" + std::to_string(i));
  layers.Register("Top");
  EXPECT_EQ(layers.GetMask({}), 0u);
  EXPECT_EQ(layers.GetMask({"Default"}), 1u);
  // Ball is bit 1 and Default bit 0, so 2 | 1 = 3; the order of the names does not matter.
  EXPECT_EQ(layers.GetMask({"Ball", "Default"}), 0b11u);
  // Bit 31 is the sign bit of a 32-bit int, so the mask has to be unsigned.
  EXPECT_EQ(layers.GetMask({"Top"}), 0x80000000u);
  EXPECT_EQ(PhysicsLayers::Bit(31), 0x80000000u);
  try {
    layers.GetMask({"Ball", "Goal"});
    FAIL() << "unknown layer accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Failed to build a layer mask: no layer is named 'Goal'.");
  }
}

}  // namespace
}  // namespace engine
