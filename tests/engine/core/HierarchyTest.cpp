#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/engine/core/Probe.h"
#include "tests/support/EngineFixture.h"

using engine::GameObject;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

namespace {

class Tag : public engine::Component {
 public:
  explicit Tag(std::string n) : name(std::move(n)) {}
  std::string name;
};

class HierarchyTest : public EngineFixture {};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// The same rotation: q and -q are one.
void ExpectSameRotation(Quat a, Quat b) {
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-5f);
}

}  // namespace

TEST_F(HierarchyTest, ActiveInHierarchyNeedsTheObjectAndEveryParentActive) {
  struct Case {
    bool grand, parent, child, expected;
  };
  for (const Case& c :
       {Case{true, true, true, true}, Case{false, true, true, false}, Case{true, false, true, false},
        Case{true, true, false, false}, Case{false, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.grand << c.parent << c.child);
    GameObject& g = GameObject::Create("G");
    GameObject& p = GameObject::Create("P", &g.GetTransform());
    GameObject& k = GameObject::Create("K", &p.GetTransform());
    k.SetActive(c.child);
    g.SetActive(c.grand);
    p.SetActive(c.parent);
    EXPECT_EQ(k.ActiveInHierarchy(), c.expected);
    EXPECT_EQ(k.ActiveSelf(), c.child);
    // Switching everything on again restores it, whatever the order was.
    g.SetActive(true);
    p.SetActive(true);
    k.SetActive(true);
    EXPECT_TRUE(k.ActiveInHierarchy());
    engine::Destroy(g);
    Frames(1);
  }
}

TEST_F(HierarchyTest, ReparentingUnderAnInactiveParentStopsThePerFrameHooks) {
  Journal journal = MakeJournal();
  GameObject& off = GameObject::Create("Off");
  off.SetActive(false);
  GameObject& g = GameObject::Create("G");
  g.AddComponent<Probe>(journal, "g");
  Frames(1);
  Take(journal);
  g.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(g.ActiveInHierarchy());
  EXPECT_TRUE(g.ActiveSelf());
  EXPECT_EQ(Take(journal), std::vector<std::string>{"g.OnDeactivated"});
  Frames(2);
  EXPECT_TRUE(journal->empty());
  g.GetTransform().SetParent(nullptr);
  EXPECT_TRUE(g.ActiveInHierarchy());
  Frames(1);
  EXPECT_EQ(Take(journal), (std::vector<std::string>{"g.OnActivated", "g.OnFrame"}));
}

TEST_F(HierarchyTest, GetComponentInChildrenIsDepthFirstParentFirstAndSkipsInactive) {
  // root
  //   a            (inactive in the second half)
  //     a1  [Tag a1]
  //   b   [Tag b]
  //     b1  [Tag b1]
  GameObject& root = GameObject::Create("Root");
  GameObject& a = GameObject::Create("A", &root.GetTransform());
  GameObject::Create("A1", &a.GetTransform()).AddComponent<Tag>("a1");
  GameObject& b = GameObject::Create("B", &root.GetTransform());
  b.AddComponent<Tag>("b");
  GameObject::Create("B1", &b.GetTransform()).AddComponent<Tag>("b1");

  auto names = [&](bool includeInactive) {
    std::vector<Tag*> found;
    root.GetComponentsInChildren<Tag>(found, includeInactive);
    std::vector<std::string> out;
    for (Tag* t : found) out.push_back(t->name);
    return out;
  };
  EXPECT_EQ(root.GetComponentInChildren<Tag>()->name, "a1") << "depth first, not breadth first";
  EXPECT_EQ(names(false), (std::vector<std::string>{"a1", "b", "b1"}));
  EXPECT_EQ(b.GetComponentInChildren<Tag>()->name, "b") << "the object itself comes first";

  a.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Tag>()->name, "b");
  EXPECT_EQ(root.GetComponentInChildren<Tag>(true)->name, "a1");
  EXPECT_EQ(names(false), (std::vector<std::string>{"b", "b1"}));
  EXPECT_EQ(names(true), (std::vector<std::string>{"a1", "b", "b1"}));
  root.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Tag>(), nullptr);
  EXPECT_EQ(b.GetComponentInParent<Tag>()->name, "b");
}

TEST_F(HierarchyTest, SetParentKeepsWorldPlacementOrLocalValuesAsAsked) {
  auto makeParent = [] {
    Transform& p = GameObject::Create("Parent").GetTransform();
    p.SetPosition({1, 2, 3});
    p.SetRotation(Quat::Euler(0, 0, 90));
    p.SetLocalScale({2, 2, 2});
    return &p;
  };
  auto makeChild = [] {
    Transform& c = GameObject::Create("Child").GetTransform();
    c.SetPosition({5, 0, 0});
    c.SetRotation(Quat::Euler(0, 30, 0));
    c.SetLocalScale({1, 3, 1});
    return &c;
  };

  // Keeping world placement: the world values stay, the local ones are recomputed.
  Transform* parent = makeParent();
  Transform* child = makeChild();
  child->SetParent(parent, true);
  ExpectNear(child->Position(), {5, 0, 0});
  ExpectSameRotation(child->Rotation(), Quat::Euler(0, 30, 0));
  ExpectNear(child->LossyScale(), {1, 3, 1});
  // (5,0,0) - (1,2,3) = (4,-2,-3); undo 90° about z: (-2,-4,-3); undo scale 2: (-1,-2,-1.5).
  ExpectNear(child->LocalPosition(), {-1, -2, -1.5f});
  ExpectNear(child->LocalScale(), {0.5f, 1.5f, 0.5f});
  // The child follows its parent from now on.
  parent->SetPosition({1, 3, 3});
  ExpectNear(child->Position(), {5, 1, 0});
  // Unparenting while keeping world placement brings the world values back as local ones.
  child->SetParent(nullptr, true);
  ExpectNear(child->LocalPosition(), {5, 1, 0});
  ExpectSameRotation(child->LocalRotation(), Quat::Euler(0, 30, 0));
  ExpectNear(child->LocalScale(), {1, 3, 1});

  // Not keeping it: the local values stay and the world ones follow the parent.
  Transform* p2 = makeParent();
  Transform* c2 = makeChild();
  c2->SetParent(p2, false);
  ExpectNear(c2->LocalPosition(), {5, 0, 0});
  ExpectNear(c2->LocalScale(), {1, 3, 1});
  // (5,0,0) scaled by 2, turned 90° about z, moved by (1,2,3).
  ExpectNear(c2->Position(), {1, 12, 3});
  ExpectSameRotation(c2->Rotation(), Quat::Euler(0, 0, 90) * Quat::Euler(0, 30, 0));
  ExpectNear(c2->LossyScale(), {2, 6, 2});
  EXPECT_EQ(p2->GetChild(0), c2);
  EXPECT_THROW(p2->SetParent(c2), std::logic_error);
}

TEST_F(HierarchyTest, WorldPlacementUnderAParentFollowsItsLatestMove) {
  // Children placed in world space share the parent's inverse; any move of the parent, or of
  // the parent's own parent, must be seen by the next placement.
  Transform& root = GameObject::Create("Root").GetTransform();
  Transform& pool = GameObject::Create("Pool", &root).GetTransform();
  Transform& ball = GameObject::Create("Ball", &pool).GetTransform();
  pool.SetLocalScale({2, 2, 2});
  ball.SetPosition({4, 0, 0});
  ExpectNear(ball.LocalPosition(), {2, 0, 0});
  pool.SetLocalPosition({1, 0, 0});
  ball.SetPosition({4, 0, 0});
  ExpectNear(ball.LocalPosition(), {1.5f, 0, 0});
  root.SetRotation(Quat::Euler(0, 0, 90));
  ball.SetPositionAndRotation({4, 0, 0}, Quat::Euler(0, 0, 30));
  ExpectNear(ball.Position(), {4, 0, 0});
  ExpectSameRotation(ball.Rotation(), Quat::Euler(0, 0, 30));
}

TEST_F(HierarchyTest, SettingPositionAndRotationTogetherGivesTheSameBitsAsOneAfterTheOther) {
  Transform& parent = GameObject::Create("Parent").GetTransform();
  parent.SetPosition({1.25f, -2, 0.5f});
  parent.SetRotation(Quat::Euler(10, 20, 33));
  parent.SetLocalScale({1.5f, 0.75f, 2});
  Transform& a = GameObject::Create("A", &parent).GetTransform();
  Transform& b = GameObject::Create("B", &parent).GetTransform();
  const Vec3 position{3.1f, -7.3f, 0.2f};
  const Quat rotation = Quat::Euler(0, 0, 71.3f);
  a.SetPosition(position);
  a.SetRotation(rotation);
  const std::uint64_t version = b.Version();
  b.SetPositionAndRotation(position, rotation);
  EXPECT_EQ(b.LocalPosition(), a.LocalPosition());
  EXPECT_EQ(b.LocalRotation(), a.LocalRotation());
  EXPECT_NE(b.Version(), version);
}

namespace {
std::uint32_t Bits(float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

void ExpectSameBits(Vec3 a, Vec3 b) {
  EXPECT_EQ(Bits(a.x), Bits(b.x));
  EXPECT_EQ(Bits(a.y), Bits(b.y));
  EXPECT_EQ(Bits(a.z), Bits(b.z));
}

void ExpectSameBits(Quat a, Quat b) {
  EXPECT_EQ(Bits(a.x), Bits(b.x));
  EXPECT_EQ(Bits(a.y), Bits(b.y));
  EXPECT_EQ(Bits(a.z), Bits(b.z));
  EXPECT_EQ(Bits(a.w), Bits(b.w));
}
}  // namespace

TEST_F(HierarchyTest, UnderAnIdentityParentAChildIsPlacedAsARootIs) {
  // A parent at +0 takes the short way; one at -0 is the same identity matrix but takes the
  // general one, through the matrices. Positions read back alike to the bit, zeros of either
  // sign included. A rotation is kept to the bit as given, as a root keeps its own, even a
  // little off unit (as physics hands balls back every step), where the general way rounds
  // and renormalises it.
  Transform& fastParent = GameObject::Create("Fast").GetTransform();
  Transform& slowParent = GameObject::Create("Slow").GetTransform();
  slowParent.SetLocalPosition({-0.0f, 0, 0});
  ASSERT_TRUE(fastParent.IsIdentity());
  ASSERT_FALSE(slowParent.IsIdentity());
  Transform& fast = GameObject::Create("A", &fastParent).GetTransform();
  Transform& slow = GameObject::Create("B", &slowParent).GetTransform();
  Transform& root = GameObject::Create("Root").GetTransform();
  const struct {
    Vec3 position;
    Quat rotation;
  } cases[] = {
      {{3.1f, -7.3f, 0}, Quat::Euler(0, 0, 71.3f)},
      {{-0.0f, 12.5f, -0.0f}, {-0.0f, 0.0f, -0.2588190f, 0.9659258f}},
      {{1e-30f, -1e30f, 0.5f}, {0.0f, -0.0f, 0.7071068f, -0.7071068f}},
      {{0, 0, 0}, {-0.0f, -0.0f, -0.0f, 1}},
      {{2, 2, 0}, {0, 0, 0.3826836f, 0.9238797f}},  // squared length 1 + 3.6e-7
  };
  for (const auto& c : cases) {
    fast.SetPositionAndRotation(c.position, c.rotation);
    slow.SetPositionAndRotation(c.position, c.rotation);
    root.SetPositionAndRotation(c.position, c.rotation);
    ExpectSameBits(fast.Position(), slow.Position());
    ExpectSameBits(fast.Rotation(), c.rotation);
    ExpectSameBits(fast.LocalRotation(), c.rotation);
    ExpectSameBits(fast.Rotation(), root.Rotation());
    ExpectSameRotation(slow.Rotation(), c.rotation);
    fast.SetRotation(c.rotation);
    ExpectSameBits(fast.Rotation(), c.rotation);
  }
}

TEST_F(HierarchyTest, AChildSeesItsParentLeaveAndRegainTheIdentity) {
  Transform& root = GameObject::Create("Root").GetTransform();
  Transform& pool = GameObject::Create("Pool", &root).GetTransform();
  Transform& ball = GameObject::Create("Ball", &pool).GetTransform();
  ball.SetPositionAndRotation({4, 1, 0}, Quat::Euler(0, 0, 30));
  ASSERT_TRUE(pool.IsIdentity());
  ExpectNear(ball.Position(), {4, 1, 0});

  pool.SetLocalPosition({1, 0, 0});
  EXPECT_FALSE(pool.IsIdentity());
  ExpectNear(ball.Position(), {5, 1, 0});
  pool.SetLocalPosition({0, 0, 0});
  EXPECT_TRUE(pool.IsIdentity());
  ExpectNear(ball.Position(), {4, 1, 0});

  // A move further up counts as well, and so do a turn and a scale.
  root.SetLocalRotation(Quat::Euler(0, 0, 90));
  EXPECT_FALSE(pool.IsIdentity());
  ExpectNear(ball.Position(), {-1, 4, 0});
  ExpectSameRotation(ball.Rotation(), Quat::Euler(0, 0, 120));
  root.SetLocalRotation({});
  pool.SetLocalScale({2, 2, 2});
  EXPECT_FALSE(pool.IsIdentity());
  ExpectNear(ball.Position(), {8, 2, 0});
  ball.SetPositionAndRotation({4, 1, 0}, Quat::Euler(0, 0, 30));
  ExpectNear(ball.LocalPosition(), {2, 0.5f, 0});
}

TEST_F(HierarchyTest, AMoveWatchListsEachWatchedTransformThatMovedOnceInTheOrderTheyFirstMoved) {
  engine::MoveWatch watch;
  std::vector<Transform*> moved;
  GameObject& a = GameObject::Create("A");
  GameObject& b = GameObject::Create("B");
  GameObject& child = GameObject::Create("Child", &b.GetTransform());
  GameObject& loose = GameObject::Create("Loose");  // not watched
  for (GameObject* g : {&a, &b, &child}) g->GetTransform().Watch(watch);

  b.GetTransform().SetPosition({1, 0, 0});  // b, and its child through it
  a.GetTransform().SetLocalScale({2, 2, 2});
  b.GetTransform().SetRotation(Quat::Euler(0, 0, 30));  // listed already
  loose.GetTransform().SetPosition({5, 0, 0});
  watch.Take(moved);
  EXPECT_EQ(moved, (std::vector<Transform*>{&b.GetTransform(), &child.GetTransform(), &a.GetTransform()}));
  watch.Take(moved);
  EXPECT_TRUE(moved.empty()) << "taking starts a new list";

  // The watcher's own write is not listed; what moves with it is. A layer change is listed.
  watch.quiet = &b.GetTransform();
  b.GetTransform().SetPositionAndRotation({2, 0, 0}, Quat{});
  watch.quiet = nullptr;
  a.SetLayer(3);
  a.SetLayer(3);
  watch.Take(moved);
  EXPECT_EQ(moved, (std::vector<Transform*>{&child.GetTransform(), &a.GetTransform()}));

  // Watched twice, unwatched once: still watched. A listed transform that goes leaves the list.
  a.GetTransform().Watch(watch);
  a.GetTransform().Unwatch(watch);
  a.GetTransform().SetPosition({0, 1, 0});
  child.GetTransform().SetPosition({0, 2, 0});
  engine::Destroy(child);
  Frames();  // gone at the end of the frame
  watch.Take(moved);
  EXPECT_EQ(moved, std::vector<Transform*>{&a.GetTransform()});
  a.GetTransform().Unwatch(watch);
  a.GetTransform().SetPosition({0, 3, 0});
  watch.Take(moved);
  EXPECT_TRUE(moved.empty());
}
