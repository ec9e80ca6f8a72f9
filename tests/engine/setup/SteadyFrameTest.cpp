// A steady frame of a running engine allocates nothing: the idle frame of 1,000 objects.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/setup/EngineSetup.h"
#include "tests/support/AllocationCounter.h"

namespace {

class Spinner : public engine::Component {
 public:
  void OnFrame() override { angle += 90.0f * engine::Time::DeltaTime(); }
  void OnFixedStep() override { ++steps; }
  float angle = 0;
  int steps = 0;
};

}  // namespace

TEST(SteadyFrame, AnIdleFrameOfAThousandObjectsAllocatesNothing) {
  std::unique_ptr<engine::Engine> engine = engine::EngineSetup::Build({});
  engine::Time::SetTargetFrameRate(30);
  // Roots with three nested children each, every object with a transform and a component.
  Spinner* last = nullptr;
  for (int i = 0; i < 250; ++i) {
    engine::Transform* parent = nullptr;
    for (int depth = 0; depth < 4; ++depth) {
      engine::GameObject& g = engine::GameObject::Create("Object", parent);
      last = &g.AddComponent<Spinner>();
      parent = &g.GetTransform();
    }
  }
  ASSERT_EQ(engine->ObjectCount(), 1000u);
  for (int i = 0; i < 10; ++i) engine->Frame();  // the first frames start every component

  const long allocations = support::AllocationsDuring([&] {
    for (int i = 0; i < 100; ++i) engine->Frame();
  });
  EXPECT_EQ(allocations, 0) << "in 100 frames";
  EXPECT_GT(last->angle, 0.0f) << "the hooks ran";
  EXPECT_GT(last->steps, 100) << "the fixed steps ran";
}
