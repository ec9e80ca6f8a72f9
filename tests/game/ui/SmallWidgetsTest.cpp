// UIRaycast and ComponentLookup.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiCollector.h"
#include "game/ui/ComponentLookup.h"
#include "game/ui/UIRaycast.h"
#include "game/ui/UIText.h"
#include "tests/game/ui/ButtonFixture.h"

namespace {

using SmallWidgetsTest = ButtonFixture;

// A miss gives an empty string, so a comparison with an expected name fails cleanly instead of
// reading through null.
std::string HitName(engine::EventSystem& events, float x, float y) {
  engine::Graphic* g = events.Raycast({x, y});
  return g ? g->Name() : "";
}

TEST_F(SmallWidgetsTest, AUIRaycastOverAButtonTakesItsTapsWhileDrawingNothing) {
  int runs = 0;
  CustomButton& button = MakeButton("Beneath", 100, 100, 200, 100);
  button.onClickAction = std::make_shared<ButtonAction>([&] { ++runs; });
  RunPast(0.5);
  Tap(button);
  ASSERT_EQ(runs, 1) << "reachable before it is covered";

  // Made after the button and stretched over the whole canvas, so the second tap on the button
  // lands on the cover first.
  auto& cover = engine::GameObject::Create<engine::RectTransform>("Cover", &canvas->GetTransform());
  static_cast<engine::RectTransform&>(cover.GetTransform()).Stretch();
  auto& raycast = cover.AddComponent<UIRaycast>();
  raycast.color = engine::Rgba::White();  // opaque: it would hide the button if it drew
  Frames(20);
  Tap(button);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(HitName(eventSystem, 200, 150), "Cover");
  EXPECT_EQ(button.GetTransform().LocalScale(), engine::Vec3::One()) << "not even pressed";

  // The cover is marked for a rebuild by hand before collecting: even then it must add no item to
  // what is drawn.
  raycast.SetVerticesDirty();
  raycast.SetMaterialDirty();
  std::vector<engine::UiCanvas> drawn;
  engine::UiCollector::Collect(drawn, {});
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(drawn[0].items.size(), 1u) << "the button's face only";
  EXPECT_TRUE(std::holds_alternative<engine::UiImage>(drawn[0].items[0]));
}

// Several objects carry this one type, so the tag is what tells which component a lookup returned.
struct Tagged : engine::Component {
  std::string tag;
};

TEST_F(SmallWidgetsTest, GetComponentInChildrenWithEnabledReturnsTheFirstEnabledOnAnActiveObject) {
  // Root
  //   A (active)      -> A1 (active)
  //   B (inactive)
  //   C (active)
  auto& root = engine::GameObject::Create("Root");
  auto& a = engine::GameObject::Create("A", &root.GetTransform());
  auto& a1 = engine::GameObject::Create("A1", &a.GetTransform());
  auto& b = engine::GameObject::Create("B", &root.GetTransform());
  auto& c = engine::GameObject::Create("C", &root.GetTransform());
  // Adds a new component on each call, also to an object that has one: the root ends up with
  // root-off and, behind it, root-on.
  auto add = [](engine::GameObject& g, const char* tag, bool enabled) {
    auto& t = g.AddComponent<Tagged>();
    t.tag = tag;
    t.SetEnabled(enabled);
  };
  add(root, "root-off", false);
  add(b, "b-on", true);
  // The component on B stays enabled; only its object's state rules it out.
  b.SetActive(false);
  EXPECT_EQ(ComponentLookup::GetComponentInChildrenWithEnabled<Tagged>(root), nullptr)
      << "the only active one is disabled; an enabled one on an inactive child does not count";

  // C gets its component before A1 does, so finding a1-on below shows that the order of the
  // hierarchy decides, not the order in which components were added.
  add(c, "c-on", true);
  add(a1, "a1-on", true);
  // A disabled component on A must not end the search of that branch: the lookup still goes down
  // to A1.
  add(a, "a-off", false);
  const Tagged* found = ComponentLookup::GetComponentInChildrenWithEnabled<Tagged>(root);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->tag, "a1-on") << "depth first: A's child comes before C";

  // Now three components qualify (root-on, a1-on and c-on), and the nearest to the start of the
  // walk has to win.
  add(root, "root-on", true);
  found = ComponentLookup::GetComponentInChildrenWithEnabled<Tagged>(root);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->tag, "root-on") << "the object itself first, its disabled component skipped";
  EXPECT_EQ(ComponentLookup::GetComponentInChildrenWithEnabled<UIText>(root), nullptr);
}

}  // namespace
