/*
 * Covers two kinds of single instance. The plain one is constructed on first use and must stay one
 * object even when threads race for it. The scene one is looked up among live, active objects, so
 * its answer can change or become empty as objects are destroyed or hidden.
 */
#include "game/scene/Singleton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/scene/SceneSingleton.h"
#include "tests/support/EngineFixture.h"

namespace {

class Counted : public Singleton<Counted> {
 public:
  static inline int constructed = 0;

 private:
  // The constructor is private, so the base needs friendship to create the object.
  friend class Singleton<Counted>;
  Counted() { ++constructed; }
};

TEST(SingletonTest, ReturnsTheSameObjectFromTheFirstCallOnAlsoAcrossThreads) {
  std::vector<Counted*> seen(8);
  std::vector<std::thread> threads;
  // The index is captured by value because the loop goes on changing it. Each thread writes its
  // own slot, so the vector needs no lock.
  for (int i = 0; i < 8; ++i) threads.emplace_back([&, i] { seen[i] = &Counted::Instance(); });
  for (auto& t : threads) t.join();
  for (Counted* p : seen) EXPECT_EQ(p, &Counted::Instance());
  EXPECT_EQ(Counted::constructed, 1);
}

class Probe : public SceneSingleton<Probe> {};

using SceneSingletonTest = EngineFixture;

TEST_F(SceneSingletonTest, AfterDestructionFindsAReplacementOrNone) {
  EXPECT_FALSE(Probe::Instance());
  auto& first = engine::GameObject::Create("first").AddComponent<Probe>();
  auto& second = engine::GameObject::Create("second").AddComponent<Probe>();
  EXPECT_EQ(Probe::Instance().Get(), &first);
  engine::Destroy(first.GetGameObject());
  EXPECT_EQ(Probe::Instance().Get(), &first) << "destroy is deferred to the end of the frame";
  Frames(1);
  // The object found earlier is gone, so the lookup must search again instead of keeping its old
  // result.
  EXPECT_EQ(Probe::Instance().Get(), &second);
  engine::Destroy(second.GetGameObject());
  Frames(1);
  EXPECT_FALSE(Probe::Instance());
  EXPECT_THROW(Probe::Instance()->Name(), engine::MissingReferenceError);
}

TEST_F(SceneSingletonTest, InactiveObjectsAreNotFound) {
  auto& g = engine::GameObject::Create("hidden");
  g.AddComponent<Probe>();
  g.SetActive(false);
  EXPECT_FALSE(Probe::Instance());
}

}  // namespace
