/*
 * Checks how a horizontal layout group places a row's children, by stepping frames and reading the
 * children's corners back in screen pixels. The fixture builds one row 800 wide with a spacing of
 * 20; the test then adds two children of different widths and pivots and hides and shows one of
 * them. Corners are read after a frame has been stepped, so the layout is checked as the engine's
 * own loop produces it.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace {

class HorizontalLayoutGroupTest : public UiFixture {
 protected:
  HorizontalLayoutGroupTest() {
    auto& canvas = MakeCanvas("Canvas");
    row = &Box(canvas, "Row", 100, 100, 800, 100);
    group = &row->AddComponent<engine::HorizontalLayoutGroup>();
    group->spacing = 20;
  }

  /// A child centred on the row's middle, w wide, with the given horizontal pivot.
  engine::GameObject& Child(const char* name, float w, float pivotX = 0.5f) {
    auto& g = engine::GameObject::Create<engine::RectTransform>(name, &row->GetTransform());
    auto& rt = Rect(g);
    rt.SetAnchors({0.5f, 0}, {0.5f, 0});
    rt.SetPivot({pivotX, 0});
    rt.SetSizeDelta({w, 80});
    // The x of 999 is one the group has to overwrite, so a child that was not laid out fails
    // clearly. The y of 10 has to survive.
    rt.SetAnchoredPosition({999, 10});
    return g;
  }
  static engine::RectTransform& Rect(engine::GameObject& g) {
    return static_cast<engine::RectTransform&>(g.GetTransform());
  }
  /// Screen x of a child's left and right edges.
  static std::pair<float, float> Edges(engine::GameObject& g) {
    engine::Vec3 c[4];
    Rect(g).GetWorldCorners(c);
    return {c[0].x, c[2].x};
  }

  engine::GameObject* row = nullptr;
  engine::HorizontalLayoutGroup* group = nullptr;
};

TEST_F(HorizontalLayoutGroupTest, ActiveChildrenSitSideBySideCentredAndAHiddenOneLeavesNoGap) {
  auto& cancel = Child("Cancel", 300);
  auto& ok = Child("Ok", 200, 0.0f);  // any pivot: the edges count
  Frames();
  // Row 100..900, centre 500; 300 + 20 + 200 = 520 wide: 240..540, 560..760.
  EXPECT_EQ(Edges(cancel), std::make_pair(240.0f, 540.0f));
  EXPECT_EQ(Edges(ok), std::make_pair(560.0f, 760.0f));
  EXPECT_EQ(Rect(ok).AnchoredPosition().y, 10.0f) << "the vertical place is the child's own";

  // With the hidden child's 300 and the spacing gone, 200 centred on 500 gives 400..600.
  cancel.SetActive(false);
  Frames();
  EXPECT_EQ(Edges(ok), std::make_pair(400.0f, 600.0f)) << "alone, it is centred";
  cancel.SetActive(true);
  Frames();
  EXPECT_EQ(Edges(ok), std::make_pair(560.0f, 760.0f));
}

}  // namespace
