// ReuseList through our TextRowList: a viewport with a scroll view over a container, rows made
// from a small template, laid out on an unscaled canvas (canvas units are pixels).
#include "game/ui/ReuseList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ui/TextRowList.h"
#include "tests/game/GameFixture.h"
#include "tests/support/AllocationCounter.h"

namespace {

/// Counts the item updates, and lets the tests bind for any position.
class CountingRowList : public TextRowList {
 public:
  using TextRowList::Bind;
  int updates = 0;
  void UpdateItem(TextRowItem& item, const TextRowData& data) override {
    ++updates;
    TextRowList::UpdateItem(item, data);
  }
};

std::vector<TextRowData> Rows(int count, float height = 100) {
  std::vector<TextRowData> rows;
  rows.reserve(count);
  for (int i = 0; i < count; ++i) rows.emplace_back("Row " + std::to_string(i), engine::Vec2{300, height});
  return rows;
}

class ReuseListTest : public GameFixture {
 protected:
  /// A viewport `w` by `h` in the middle of the screen; the container hangs from its top (left
  /// for a horizontal list) edge.
  void Build(float w, float h, bool vertical = true) {
    auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& viewport = engine::GameObject::Create<engine::RectTransform>("Viewport", &canvas.GetTransform());
    viewportRect = static_cast<engine::RectTransform*>(&viewport.GetTransform());
    viewportRect->SetSizeDelta({w, h});
    viewportRect->SetAnchoredPosition({0, 0});
    viewport.AddComponent<engine::Image>();  // the scroll view's touch target
    auto& container =
        engine::GameObject::Create<engine::RectTransform>("Container", &viewport.GetTransform());
    containerRect = static_cast<engine::RectTransform*>(&container.GetTransform());
    // Vertical: along the top edge, as wide as the viewport. Horizontal: the design's list runs
    // leftwards from its right edge (positions negative), so it hangs from the right.
    if (vertical) {
      containerRect->SetAnchors({0, 1}, {1, 1});
      containerRect->SetPivot({0, 1});
      containerRect->SetSizeDelta({0, 0});
    } else {
      containerRect->SetAnchors({1, 0}, {1, 1});
      containerRect->SetPivot({1, 1});
      containerRect->SetSizeDelta({0, 0});
    }
    containerRect->SetAnchoredPosition({0, 0});
    auto& scrollRect = viewport.AddComponent<engine::ScrollRect>();
    scrollRect.content = containerRect;
    scrollRect.vertical = vertical;
    scrollRect.horizontal = !vertical;
    scroll = &scrollRect;
    // After the scroll view, so it binds to where the scroll view put the content this frame.
    list = &viewport.AddComponent<CountingRowList>();
    list->scrollRect = &scrollRect;
    list->viewportRectTransform = viewportRect;
    list->listContainer = containerRect;

    rowTemplate = engine::Template::Make<engine::RectTransform>("Row", [vertical](engine::GameObject& root) {
      auto& rect = static_cast<engine::RectTransform&>(root.GetTransform());
      if (vertical) {
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0, 1});
        rect.SetSizeDelta({0, 100});
      } else {
        rect.SetAnchors({1, 1}, {1, 1});
        rect.SetPivot({1, 1});
        rect.SetSizeDelta({100, 100});
      }
      auto& item = root.AddComponent<TextRowItem>();
      item.rectTransform = &rect;
      item.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
      item.background = &root.AddComponent<engine::Image>();
      auto& caption = engine::GameObject::Create<engine::RectTransform>("Caption", &root.GetTransform());
      item.caption = &caption.AddComponent<UIText>();
    });
  }

  /// The example list: 100 records 100 high, spacing (0, 10), top padding 20, viewport 500 high,
  /// two spare views.
  void BuildExample(int records = 100) {
    Build(300, 500);
    list->spacing = {0, 10};
    list->offset.top = 20;
    list->itemSaftyNum = 2;
    list->Init(Rows(records), rowTemplate);
  }

  /// Per view: the record it shows ("" when hidden).
  /// The middle of the viewport on screen.
  engine::Vec2 Middle() const {
    engine::Vec3 c[4];
    viewportRect->GetWorldCorners(c);
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }

  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    for (const auto& ref : *list->itemList) {
      const TextRowItem& item = *ref;
      out.push_back(item.canvasGroup->alpha == 1 ? item.caption->text() : "");
    }
    return out;
  }
  static std::vector<std::string> Names(int first, int last) {
    std::vector<std::string> out;
    for (int i = first; i <= last; ++i) out.push_back("Row " + std::to_string(i));
    return out;
  }

  engine::RectTransform* viewportRect = nullptr;
  engine::RectTransform* containerRect = nullptr;
  engine::ScrollRect* scroll = nullptr;
  CountingRowList* list = nullptr;
  std::shared_ptr<engine::Template> rowTemplate;
};

TEST_F(ReuseListTest, TheExampleListLaysOutItsRecordsAndMakesEightViews) {
  BuildExample();
  EXPECT_EQ(containerRect->SizeDelta().y, 11020);
  EXPECT_EQ(containerRect->Size().y, 11020);
  ASSERT_EQ(list->itemList->size(), 8u) << "ceil(500 / 110) + 1 + 2";
  EXPECT_EQ(list->dataCount, 100);
  for (int i : {0, 1, 47, 99}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(list->dataList[i].rect, (engine::Rect{0, -20.0f - 110.0f * i, 300, 100}));
  }
  EXPECT_TRUE(list->ready);
  // At the top: records 0 to 7, each view at its record's place.
  EXPECT_EQ(list->headIndex, 0);
  EXPECT_EQ(Shown(), Names(0, 7));
  EXPECT_EQ((*list->itemList)[3]->rectTransform->AnchoredPosition(), (engine::Vec2{0, -350}));
  EXPECT_EQ((*list->itemList)[3]->rectTransform->SizeDelta().y, 100);
}

TEST_F(ReuseListTest, HalfWayDownTheHeadIsTheRecordThatStraddlesTheWindowsStart) {
  BuildExample();
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frames();
  // c = -5260: the search ends at record 48; record 47 (5190 to 5290) overlaps 5260 to 5760.
  EXPECT_EQ(list->headIndex, 47);
  EXPECT_EQ(Shown(), Names(47, 54));
}

TEST_F(ReuseListTest, AtTheBottomTheSpareViewsShowTheLastRecordAndAreHidden) {
  BuildExample();
  scroll->SetVerticalNormalizedPosition(0);
  Frames();
  // The window is 10520 to 11020; record 95 (10470 to 10570) is the first to reach into it.
  EXPECT_EQ(list->headIndex, 95);
  std::vector<std::string> expected = Names(95, 99);
  expected.insert(expected.end(), 3, "");
  EXPECT_EQ(Shown(), expected);
  for (const auto& view : *list->itemList) {
    if (view->canvasGroup->alpha == 0) {
      EXPECT_EQ(view->caption->text(), "Row 99");
      EXPECT_EQ(view->rectTransform->AnchoredPosition().y, -20.0f - 110.0f * 99);
      EXPECT_FALSE(view->canvasGroup->blocksRaycasts);
      EXPECT_FALSE(view->canvasGroup->interactable);
    }
  }
}

TEST_F(ReuseListTest, AScrollWithinTheSameHeadRecordRebindsNothing) {
  BuildExample();
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frames();
  const int updates = list->updates;
  // Still with record 47 at the window's start (c from -5260 to -5280).
  scroll->SetVerticalNormalizedPosition(0.5f - 20.0f / 10520);
  Frames(3);
  EXPECT_EQ(list->headIndex, 47);
  EXPECT_EQ(list->updates, updates);
  // Past record 47's end the head moves on, and the whole pool is bound again.
  scroll->SetVerticalNormalizedPosition(0.5f - 40.0f / 10520);
  Frames();
  EXPECT_EQ(list->headIndex, 48);
  EXPECT_EQ(list->updates, updates + 8);
}

TEST_F(ReuseListTest, ContentShorterThanTheWindowBindsFromRecordZeroAtAnyPosition) {
  Build(300, 500);
  list->itemSaftyNum = 2;
  list->Init(Rows(3), rowTemplate);
  ASSERT_EQ(list->itemList->size(), 8u);
  for (float n : {1.0f, 0.5f, 0.0f, -2.0f}) {
    SCOPED_TRACE(n);
    list->headIndex = -1;
    list->Bind({0, n});
    EXPECT_EQ(list->headIndex, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Row 0", "Row 1", "Row 2", "", "", "", "", ""}));
  }
}

TEST_F(ReuseListTest, AnEmptyListShowsAllItsViewsHiddenUntilItGetsRecords) {
  Build(300, 500);
  list->offset.top = 20;
  list->itemSaftyNum = 2;
  list->Init({}, rowTemplate);
  EXPECT_EQ(containerRect->SizeDelta().y, 20) << "as tall as the top padding";
  ASSERT_FALSE(list->itemList->empty()) << "the pool gets its views";
  Frames(3);
  EXPECT_EQ(Shown(), std::vector<std::string>(list->itemList->size(), ""));
  for (const auto& view : *list->itemList) EXPECT_FALSE(view->canvasGroup->blocksRaycasts);
  EXPECT_EQ(list->updates, 0) << "no record was read";

  // A later Init keeps the pool as it was made and binds the new records.
  const std::size_t poolSize = list->itemList->size();
  list->Init(Rows(2), rowTemplate);
  EXPECT_EQ(list->itemList->size(), poolSize);
  std::vector<std::string> expected(poolSize, "");
  expected[0] = "Row 0";
  expected[1] = "Row 1";
  EXPECT_EQ(Shown(), expected);
}

TEST_F(ReuseListTest, ALaterInitRelaysTheRecordsKeepsThePoolAndBindsAgain) {
  BuildExample();
  scroll->SetVerticalNormalizedPosition(0.5f);
  Frames();
  std::vector<engine::GameObject*> views;
  for (const auto& v : *list->itemList) views.push_back(&v->GetGameObject());
  const std::size_t objects = engine.ObjectCount();

  list->Init(Rows(400, 50), rowTemplate);  // smaller rows would need more views: the pool stays
  EXPECT_EQ(containerRect->SizeDelta().y, 20 + 400 * 60);
  ASSERT_EQ(list->itemList->size(), views.size());
  for (std::size_t i = 0; i < views.size(); ++i) EXPECT_EQ(&(*list->itemList)[i]->GetGameObject(), views[i]);
  EXPECT_EQ(engine.ObjectCount(), objects);
  EXPECT_EQ((*list->itemList)[0]->caption->text(), "Row " + std::to_string(list->headIndex));
}

TEST_F(ReuseListTest, SetTopScrollsToTheTopAndBindsAtOnce) {
  BuildExample();
  scroll->SetVerticalNormalizedPosition(0);
  Frames();
  ASSERT_EQ(list->headIndex, 95);
  list->SetTop();
  EXPECT_EQ(scroll->VerticalNormalizedPosition(), 1);
  EXPECT_EQ(list->headIndex, 0);
  EXPECT_EQ(Shown(), Names(0, 7));
}

TEST_F(ReuseListTest, AHorizontalListShowsEveryRecordInView) {
  Build(500, 100, false);
  list->spacing = {10, 0};
  list->itemSaftyNum = 1;
  list->Init(Rows(20), rowTemplate);
  // Records 300 wide with a gap of 10: ceil(500 / 310) + 1 + 1 views.
  ASSERT_EQ(list->itemList->size(), 4u);
  EXPECT_EQ(list->dataList[2].rect, (engine::Rect{-620, 0, 300, 100}));
  EXPECT_EQ(containerRect->SizeDelta().x, 20 * 310);
  // All records share y = 0: telling spare views apart by x shows the ones in view.
  EXPECT_EQ(Shown(), Names(0, 3));
}

TEST_F(ReuseListTest, ScrollingTenThousandRowsMakesNoViewAndAllocatesNothingOnceFilled) {
  Build(300, 500);
  list->spacing = {0, 10};
  list->itemSaftyNum = 2;
  list->Init(Rows(10000), rowTemplate);
  auto& events = engine.AddSystem(std::make_unique<engine::EventSystem>());
  const engine::Vec2 m = Middle();
  auto wheel = [&](float steps) { events.Submit({engine::PointerEvent::Type::Scroll, -1, m, {0, steps}}); };
  auto fling = [&] {
    // A quick upward drag across the viewport, released while moving.
    events.Submit({engine::PointerEvent::Type::Down, 0, m + engine::Vec2{0, -200}});
    for (float y = -170; y <= 130; y += 60) {
      Frames();
      events.Submit({engine::PointerEvent::Type::Move, 0, m + engine::Vec2{0, y}});
    }
    Frames();
    events.Submit({engine::PointerEvent::Type::Up, 0, m + engine::Vec2{0, 130}});
  };
  // Warm up: every path once, so lists that grow on first use have grown.
  wheel(-3);
  fling();
  Frames(30);
  list->SetTop();
  Frames();

  const std::size_t objects = engine.ObjectCount();
  const long before = support::AllocationCount();
  int heads = 0, last = list->headIndex;
  auto frame = [&] {
    Frames();
    if (list->headIndex != last) ++heads;
    last = list->headIndex;
  };
  // Down the whole list by position, back up with the wheel, then flings.
  for (int i = 0; i <= 300; ++i) {
    scroll->SetVerticalNormalizedPosition(1 - i / 300.0f);
    frame();
  }
  for (int i = 0; i < 100; ++i) {
    wheel(40);
    frame();
  }
  for (int i = 0; i < 3; ++i) {
    fling();
    for (int f = 0; f < 40; ++f) frame();
  }
  const long allocations = support::AllocationCount() - before;

  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(engine.ObjectCount(), objects) << "no view made or destroyed";
  EXPECT_GT(heads, 350) << "the pool was bound again and again";
  EXPECT_GT(list->updates, 8 * 350);
  EXPECT_LT(list->headIndex, 9000) << "the flings moved the list";
}

}  // namespace
