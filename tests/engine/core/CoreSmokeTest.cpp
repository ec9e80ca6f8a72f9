/*
 * Checks that an engine can be constructed and then create objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

TEST(CoreSmoke, Builds) {
  engine::Engine e;
  auto& g = engine::GameObject::Create("A");
  EXPECT_EQ(g.Name(), "A");
}
