/*
 * Pins down that destroying an object is a request carried out at the end of a frame, not at the
 * call. The tests build objects whose components write lines into one shared journal, run frames
 * and compare the lines with the exact order expected. References held by the test then show
 * whether the objects are gone. Two tests empty the journal after a first frame, so the next
 * comparison covers the tested frame alone.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Ref;
using Lines = std::vector<std::string>;

namespace {

// In frame 2 destroys `victim`, then looks at it; `observer` looks later in the same frame.
class Killer : public engine::Component {
 public:
  Killer(Journal j, Ref<GameObject> v) : journal(std::move(j)), victim(v) {}
  void OnFrame() override {
    // Frame 1 passes idle, so every component has started before the destruction.
    if (engine::Time::FrameCount() != 2) return;
    engine::Destroy(victim.Get());
    engine::Destroy(victim.Get());  // twice is harmless
    journal->push_back(std::string("killer sees ") + (victim ? "it" : "nothing") +
                       (victim && victim->IsDestroying() ? " destroying" : ""));
  }
  Journal journal;
  Ref<GameObject> victim;
};

class Observer : public engine::Component {
 public:
  Observer(Journal j, Ref<GameObject> v) : journal(std::move(j)), victim(v) {}
  void OnFrame() override {
    if (engine::Time::FrameCount() == 2)
      journal->push_back(std::string("observer sees ") + (victim ? victim->Name() : "nothing"));
  }
  Journal journal;
  Ref<GameObject> victim;
};

// Destroys another object from its own destruction hook.
class TakesAlong : public engine::Component {
 public:
  explicit TakesAlong(Ref<GameObject> o) : other(o) {}
  void OnDestroyed() override { engine::Destroy(other.Get()); }
  Ref<GameObject> other;
};

class DestroyTest : public EngineFixture {
 protected:
  Journal journal = MakeJournal();
};

}  // namespace

TEST_F(DestroyTest, IsDeferredToTheEndOfTheFrameWithChildrenAndHooks) {
  GameObject& doomed = GameObject::Create("Doomed");
  GameObject& kid = GameObject::Create("Kid", &doomed.GetTransform());
  Ref<GameObject> refDoomed = doomed, refKid = kid;
  Ref<Probe> probe = &kid.AddComponent<Probe>(journal, "kid");
  // Creation order decides who looks when: the kid's probe runs before the destruction, the
  // observer after it.
  GameObject::Create("Killer").AddComponent<Killer>(journal, refDoomed);
  GameObject::Create("Observer").AddComponent<Observer>(journal, refDoomed);
  Frames(1);
  Take(journal);

  Frames(1);
  EXPECT_EQ(Take(journal), (Lines{"kid.OnFrame", "killer sees it destroying", "observer sees Doomed",
                                  "kid.OnDeactivated", "kid.OnDestroyed"}));
  EXPECT_FALSE(refDoomed);
  EXPECT_FALSE(refKid);
  EXPECT_FALSE(probe);
  // A reference to a gone object tests false but still counts as set, and using it throws.
  EXPECT_TRUE(refDoomed.IsSet());
  EXPECT_THROW(refDoomed->Name(), engine::MissingReferenceError);
  Frames(2);
  EXPECT_TRUE(journal->empty());
}

TEST_F(DestroyTest, DestroyBetweenFramesLeavesTheObjectForTheNextFrame) {
  GameObject& g = GameObject::Create("G");
  g.AddComponent<Probe>(journal, "g");
  Ref<GameObject> ref = g;
  Frames(1);
  Take(journal);
  engine::Destroy(g);
  EXPECT_TRUE(ref);
  EXPECT_TRUE(journal->empty()) << "nothing runs at the call";
  // A request made before the frame does not cost the object that frame's OnFrame; the two closing
  // hooks follow it.
  Frames(1);
  EXPECT_EQ(Take(journal), (Lines{"g.OnFrame", "g.OnDeactivated", "g.OnDestroyed"}));
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, ADestructionHookMayDestroyOtherObjectsInTheSameFrame) {
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  b.AddComponent<Probe>(journal, "b");
  a.AddComponent<TakesAlong>(b);
  Ref<GameObject> refB = b;
  // Only A is destroyed here. B's request comes from A's hook, while the destruction work is
  // already running, and must still be met in this frame.
  engine::Destroy(a);
  Frames(1);
  EXPECT_FALSE(refB);
  EXPECT_EQ(journal->back(), "b.OnDestroyed");
  EXPECT_EQ(engine.ObjectCount(), 0u);
}
