#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UiFixture.h"

using engine::PointerEvent;
using Strings = std::vector<std::string>;

namespace {

/// Remembers whether the frame's per-frame hook already saw the pointer's down.
class FrameProbe : public engine::Component {
 public:
  const PointerRecorder* recorder = nullptr;
  std::vector<std::size_t> seenPerFrame;
  void OnFrame() override { seenPerFrame.push_back(recorder->data.size()); }
};

class Throwing : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { throw std::runtime_error("no press today"); }
};

/// Throws what is not a std::exception.
class ThrowingOddly : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { throw 42; }
};

}  // namespace

// --- Raycasts ---------------------------------------------------------------------------------

class RaycastTest : public UiFixture {};

TEST_F(RaycastTest, HigherSortingOrderThenLaterHierarchyThenLaterSiblingIsOnTop) {
  // Made in an order that differs from the drawing order, so creation order cannot pass the test.
  auto& high = MakeCanvas("High", 10);
  auto& lowA = MakeCanvas("LowA", 0);
  auto& lowB = MakeCanvas("LowB", 0);
  Target(high, "HighBox", 0, 0, 100, 100);
  Target(lowA, "A1", 0, 0, 300, 300);
  auto& a2 = Target(lowA, "A2", 50, 50, 200, 200);
  Target(a2.GetGameObject(), "A2Child", 0, 0, 50, 50);  // at (50..100, 50..100) on screen
  Target(lowB, "B", 200, 200, 200, 200);

  struct Case {
    float x, y;
    const char* hit;
  } cases[] = {
      {10, 10, "HighBox"},                  // higher sorting order wins even over boxes of later canvases
      {20, 250, "A1"},                      // only the first sibling there
      {150, 150, "A2"},                     // later sibling over earlier
      {60, 60, "HighBox"},                  // the high canvas covers the child too
      {120, 60, "A2"},                      // beside the child, inside its parent
      {250, 250, "B"},                      // equal sorting order: the canvas later in the hierarchy
      {350, 350, "B"},     {500, 500, ""},  // over nothing
  };
  for (const Case& c : cases) EXPECT_EQ(HitName(c.x, c.y), c.hit) << "at " << c.x << ", " << c.y;

  // A child is drawn after its parent, so it is on top of it.
  high.SetActive(false);
  EXPECT_EQ(HitName(60, 60), "A2Child");
}

TEST_F(RaycastTest, GroupsThatDoNotBlockLetPointersThroughButOpacityDoesNot) {
  auto& canvas = MakeCanvas("Canvas");
  Target(canvas, "Under", 0, 0, 200, 200);
  auto& panel = Box(canvas, "Panel", 0, 0, 200, 200);
  Target(panel, "Over", 0, 0, 200, 200);
  auto& group = panel.AddComponent<engine::CanvasGroup>();

  group.alpha = 0;
  EXPECT_EQ(HitName(100, 100), "Over") << "an invisible group still catches pointers";

  group.blocksRaycasts = false;
  EXPECT_EQ(HitName(100, 100), "Under");

  // A group higher up counts too, even above the canvas.
  group.blocksRaycasts = true;
  auto& outer = MakeCanvas("Outer", 5);
  auto& root = engine::GameObject::Create<engine::RectTransform>("UIRoot");
  outer.GetTransform().SetParent(&root.GetTransform());
  Target(outer, "OuterBox", 0, 0, 200, 200);
  EXPECT_EQ(HitName(100, 100), "OuterBox");
  root.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(HitName(100, 100), "Over");
}

TEST_F(RaycastTest, InactiveDisabledAndNonTargetGraphicsAreNotHit) {
  auto& canvas = MakeCanvas("Canvas");
  Target(canvas, "Under", 0, 0, 200, 200);
  auto& over = Target(canvas, "Over", 0, 0, 200, 200);
  auto* graphic = over.GetComponent<engine::Graphic>();

  graphic->raycastTarget = false;
  EXPECT_EQ(HitName(100, 100), "Under");
  graphic->raycastTarget = true;
  graphic->SetEnabled(false);
  EXPECT_EQ(HitName(100, 100), "Under");
  graphic->SetEnabled(true);
  over.GetGameObject().SetActive(false);
  EXPECT_EQ(HitName(100, 100), "Under");
  over.GetGameObject().SetActive(true);
  EXPECT_EQ(HitName(100, 100), "Over");
  canvas.GetComponent<engine::Canvas>()->SetEnabled(false);
  EXPECT_EQ(HitName(100, 100), "");
}

TEST_F(RaycastTest, FollowsTheCanvasScaleAndRotatedRects) {
  auto& canvas = MakeCanvas("Canvas");
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  scaler.referenceResolution = {1080, 1920};  // twice the 540x960 screen: scale 0.5
  canvas.GetComponent<engine::Canvas>()->ApplyLayout();
  auto& box = Target(canvas, "Box", 200, 200, 200, 200).GetGameObject();  // screen (100..200)
  EXPECT_EQ(HitName(150, 150), "Box");
  EXPECT_EQ(HitName(250, 250), "");

  // Turned 45 degrees about its lower-left corner: the old upper-right corner is now off it.
  box.GetTransform().SetLocalRotation(engine::Quat::Euler(0, 0, 45));
  EXPECT_EQ(HitName(195, 195), "");
  EXPECT_EQ(HitName(100, 160), "Box");
}

// --- Routing ----------------------------------------------------------------------------------

class PointerRoutingTest : public UiFixture {
 protected:
  PointerRoutingTest() : canvas(MakeCanvas("Canvas")) {}
  engine::GameObject& canvas;
};

TEST_F(PointerRoutingTest, PressMoveReleaseOnOneObject) {
  auto& a = Target(canvas, "A", 0, 0, 200, 200);
  Down(50, 50);
  Move(55, 50);  // within the drag threshold: no drag yet
  Move(80, 50);
  Up(80, 60);
  EXPECT_EQ(events,
            (Strings{"A down 0", "A begin 0", "A drag 0", "A drag 0", "A up 0", "A click 0", "A end 0"}));
  // The release away from the last move first moves there.
  ASSERT_EQ(a.data.size(), 7u);
  EXPECT_EQ(a.data[2].position, (engine::Vec2{80, 50}));
  EXPECT_EQ(a.data[2].delta, (engine::Vec2{25, 0}));
  EXPECT_EQ(a.data[2].pressPosition, (engine::Vec2{50, 50}));
  EXPECT_TRUE(a.data[2].dragging);
  EXPECT_EQ(a.data[3].delta, (engine::Vec2{0, 10}));
  EXPECT_EQ(a.data[5].position, (engine::Vec2{80, 60}));
}

TEST_F(PointerRoutingTest, ExitFiresOnceAndDragAndUpStayWithThePressedObject) {
  Target(canvas, "A", 0, 0, 100, 100);
  Target(canvas, "B", 200, 0, 100, 100);
  Down(50, 50);
  Move(150, 50);  // off A, over nothing
  Move(250, 50);  // over B
  Move(50, 50);   // back on A
  Move(150, 50);  // off again: no second exit
  Up(250, 50);    // released over B: A gets the up, nobody a click
  EXPECT_EQ(events, (Strings{"A down 0", "A exit 0", "A begin 0", "A drag 0", "A drag 0", "A drag 0",
                             "A drag 0", "A drag 0", "A up 0", "A end 0"}));
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverThePressedObjectOrItsPlainChildren) {
  auto& a = Target(canvas, "A", 0, 0, 200, 200);
  auto& plain = Box(a.GetGameObject(), "Plain", 0, 0, 50, 50);
  plain.AddComponent<engine::Graphic>();
  auto& inner = Target(a.GetGameObject(), "Inner", 150, 150, 50, 50);
  a.wantsDrag = inner.wantsDrag = false;  // keeps the list to presses and clicks

  struct Case {
    engine::Vec2 down, up;
    Strings expected;
  } cases[] = {
      {{100, 100}, {120, 120}, {"A down 0", "A up 0", "A click 0"}},
      {{100, 100}, {20, 20}, {"A down 0", "A up 0", "A click 0"}},   // over a child without a handler
      {{20, 20}, {100, 100}, {"A down 0", "A up 0", "A click 0"}},   // pressed on it: A handles it
      {{100, 100}, {170, 170}, {"A down 0", "A up 0"}},              // a child with its own handler
      {{100, 100}, {300, 300}, {"A down 0", "A exit 0", "A up 0"}},  // off it
      {{170, 170}, {100, 100}, {"Inner down 0", "Inner exit 0", "Inner up 0"}},  // the inner one pressed
  };
  for (const Case& c : cases) {
    events.clear();
    Down(c.down.x, c.down.y);
    Up(c.up.x, c.up.y);
    EXPECT_EQ(events, c.expected) << "down " << c.down.x << " up " << c.up.x;
  }

  // Back over it after leaving: the release there still clicks.
  events.clear();
  Down(100, 100);
  Move(300, 300);
  Move(100, 100);
  Up(100, 100);
  EXPECT_EQ(events, (Strings{"A down 0", "A exit 0", "A up 0", "A click 0"}));
}

TEST_F(PointerRoutingTest, DownGoesToTheNearestParentWithAHandler) {
  auto& parent = Target(canvas, "Parent", 0, 0, 200, 200);
  parent.GetGameObject().GetComponent<engine::Graphic>()->raycastTarget = false;
  auto& child = Box(parent.GetGameObject(), "Child", 0, 0, 100, 100);
  child.AddComponent<engine::Graphic>();
  Down(50, 50);
  Up(50, 50);
  Down(150, 150);  // only the parent's rect, which takes no raycasts: nothing
  Up(150, 150);
  EXPECT_EQ(events, (Strings{"Parent down 0", "Parent up 0", "Parent click 0"}));
}

TEST_F(PointerRoutingTest, TwoPointersAreRoutedIndependently) {
  auto& a = Target(canvas, "A", 0, 0, 100, 100);
  auto& b = Target(canvas, "B", 200, 0, 100, 100);
  a.wantsDrag = b.wantsDrag = false;
  Down(50, 50, 0);
  Down(250, 50, 1);
  Move(150, 50, 0);  // pointer 0 leaves A; pointer 1 stays on B
  Up(260, 60, 1);
  Up(150, 50, 0);
  EXPECT_EQ(events, (Strings{"A down 0", "B down 1", "A exit 0", "B up 1", "B click 1", "A up 0"}));
  EXPECT_EQ(b.data.back().pressPosition, (engine::Vec2{250, 50}));
  EXPECT_EQ(a.data.back().pressPosition, (engine::Vec2{50, 50}));
  EXPECT_FALSE(eventSystem.IsPressed(0));
  EXPECT_FALSE(eventSystem.IsPressed(1));
}

TEST_F(PointerRoutingTest, DragsBelongingToAParentEndThePressWithoutAClick) {
  // A button (no drags) inside a scroll view (drags): a tap clicks, a drag scrolls.
  auto& scroll = Target(canvas, "Scroll", 0, 0, 300, 300);
  auto& button = Target(scroll.GetGameObject(), "Button", 0, 0, 100, 100);
  button.wantsDrag = false;
  Down(50, 50);
  Move(52, 52);
  Up(52, 52);
  EXPECT_EQ(events, (Strings{"Button down 0", "Button up 0", "Button click 0"}));

  events.clear();
  Down(50, 50);
  Move(50, 80);
  Move(50, 90);
  Up(50, 50);
  EXPECT_EQ(events, (Strings{"Button down 0", "Button up 0", "Scroll begin 0", "Scroll drag 0",
                             "Scroll drag 0", "Scroll drag 0", "Scroll end 0"}));
}

TEST_F(PointerRoutingTest, TheWheelGoesToTheNearestHandlerThatWantsItUnderThePoint) {
  // A button (no wheel) inside a list (wheel) inside a panel (wheel), and a lone button.
  auto& panel = Target(canvas, "Panel", 0, 0, 400, 400);
  panel.wantsScroll = true;
  auto& list = Target(panel.GetGameObject(), "List", 0, 0, 200, 200);
  list.wantsScroll = true;
  Target(list.GetGameObject(), "Row", 0, 0, 100, 50);
  Target(canvas, "Lone", 500, 0, 100, 100);
  auto wheel = [&](float x, float y, engine::Vec2 steps) {
    eventSystem.Submit({PointerEvent::Type::Scroll, -1, {x, y}, steps});
    Frames();
  };
  wheel(20, 20, {0, 2});     // over the row: its list takes it
  wheel(300, 300, {0, -1});  // over the panel alone
  wheel(550, 50, {0, 1});    // over a handler that wants no wheel: nobody
  wheel(900, 900, {0, 1});   // over nothing
  EXPECT_EQ(events, (Strings{"List scroll -1", "Panel scroll -1"}));
  EXPECT_EQ(list.data.back().scrollDelta, (engine::Vec2{0, 2}));
  EXPECT_EQ(list.data.back().position, (engine::Vec2{20, 20}));
  EXPECT_EQ(panel.data.back().scrollDelta, (engine::Vec2{0, -1}));
}

TEST_F(PointerRoutingTest, AWheelTurnedElsewhereDuringAPressLeavesThePressAsItIs) {
  auto& a = Target(canvas, "A", 0, 0, 200, 200);
  a.wantsDrag = false;
  Target(canvas, "B", 300, 0, 100, 100).wantsScroll = true;
  Down(50, 50, -1);
  eventSystem.Submit({PointerEvent::Type::Scroll, -1, {350, 50}, {0, 1}});
  Frames();
  EXPECT_TRUE(eventSystem.IsPressed(-1));
  Up(50, 50, -1);
  EXPECT_EQ(events, (Strings{"A down -1", "B scroll -1", "A up -1", "A click -1"}));
}

TEST_F(PointerRoutingTest, ExitEventAndRepeatedDownEndThePressWithoutAClick) {
  auto& a = Target(canvas, "A", 0, 0, 200, 200);
  a.wantsDrag = false;
  Down(50, 50);
  Send(PointerEvent::Type::Exit, 50, 50);
  EXPECT_EQ(events, (Strings{"A down 0", "A exit 0", "A up 0"}));

  events.clear();
  Down(50, 50);
  Down(60, 60);  // the up of the first press was lost
  Up(60, 60);
  EXPECT_EQ(events, (Strings{"A down 0", "A exit 0", "A up 0", "A down 0", "A up 0", "A click 0"}));

  events.clear();
  Up(60, 60);  // not pressed: nothing
  Move(70, 70);
  EXPECT_TRUE(events.empty());
}

TEST_F(PointerRoutingTest, EventsAreRoutedAtTheStartOfTheFrame) {
  auto& a = Target(canvas, "A", 0, 0, 200, 200);
  auto& probe = engine::GameObject::Create("Probe").AddComponent<FrameProbe>();
  probe.recorder = &a;
  Frames();
  eventSystem.Submit({PointerEvent::Type::Down, 0, {50, 50}});
  EXPECT_TRUE(events.empty()) << "queued until the frame";
  Frames();
  EXPECT_EQ(probe.seenPerFrame, (std::vector<std::size_t>{0, 1}));
}

TEST_F(PointerRoutingTest, DestroyedOrFailingHandlersDoNotStopTheRouting) {
  auto& a = Target(canvas, "A", 0, 0, 100, 100);
  auto& bad = Box(canvas, "Bad", 200, 0, 100, 100);
  bad.AddComponent<engine::Graphic>();
  bad.AddComponent<Throwing>();
  auto& odd = Box(canvas, "Odd", 400, 0, 100, 100);
  odd.AddComponent<engine::Graphic>();
  odd.AddComponent<ThrowingOddly>();
  Down(50, 50, 0);
  Down(250, 50, 1);
  Down(450, 50, 2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Bad: no press today"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Odd: unknown failure"));
  engine::Destroy(a.GetGameObject());
  Frames();
  Move(90, 90, 0);
  Up(90, 90, 0);
  Up(250, 50, 1);
  Up(450, 50, 2);
  EXPECT_EQ(events, (Strings{"A down 0"}));
  EXPECT_FALSE(eventSystem.IsPressed(0));
}

namespace {

/// Routes an event of the pointer it is handling at once, itself: on its first down, or on its
/// first up.
class RoutesItself : public engine::Component, public engine::IPointerHandler {
 public:
  engine::EventSystem* events = nullptr;
  PointerEvent::Type onDown = PointerEvent::Type::Scroll;  // Scroll: nothing
  PointerEvent::Type onUp = PointerEvent::Type::Scroll;
  std::vector<std::string> seen;
  void OnPointerDown(const engine::PointerEventData& d) override { Handle("down", onDown, d); }
  void OnPointerUp(const engine::PointerEventData& d) override { Handle("up", onUp, d); }

 private:
  void Handle(const char* what, PointerEvent::Type& route, const engine::PointerEventData& d) {
    seen.push_back(what);
    const PointerEvent::Type type = std::exchange(route, PointerEvent::Type::Scroll);
    if (type != PointerEvent::Type::Scroll) events->Process({type, d.pointerId, d.position});
  }
};

}  // namespace

// Each pointer id had an entry for ever, found by a linear search: 100,000 ids in one replayed
// frame took 24 s. An entry lives from a down to its release, so the count of entries shows what
// each event's search has to go through.
TEST_F(PointerRoutingTest, APointerHasAnEntryOnlyFromItsDownToItsRelease) {
  auto& a = Target(canvas, "A", 0, 0, 200, 200);
  a.events = nullptr;  // 20,000 events: counted, not named
  constexpr int POINTERS = 10'000;
  for (int id = 0; id < POINTERS; ++id)
    eventSystem.Submit({PointerEvent::Type::Down, id * 7 - 5000, {50, 50}});
  Frames();
  EXPECT_EQ(a.data.size(), static_cast<std::size_t>(POINTERS));
  EXPECT_EQ(eventSystem.PressedCount(), static_cast<std::size_t>(POINTERS));
  EXPECT_TRUE(eventSystem.IsPressed(-5000));
  for (int id = 0; id < POINTERS; ++id) eventSystem.Submit({PointerEvent::Type::Up, id * 7 - 5000, {50, 50}});
  Frames();
  EXPECT_EQ(a.data.size(), static_cast<std::size_t>(3 * POINTERS)) << "an up and a click each";
  EXPECT_EQ(eventSystem.PressedCount(), 0u);
  EXPECT_FALSE(eventSystem.IsPressed(-5000));

  // Pointers that are not pressed leave no entry and reach nobody: a hovering mouse, a stray up.
  a.data.clear();
  a.events = &events;
  for (PointerEvent::Type type : {PointerEvent::Type::Move, PointerEvent::Type::Up, PointerEvent::Type::Exit})
    eventSystem.Submit({type, 99, {50, 50}});
  Frames();
  EXPECT_EQ(eventSystem.PressedCount(), 0u);
  EXPECT_TRUE(events.empty());
  // A press after all that is routed as the first was.
  Down(60, 60, 3);
  Up(61, 60, 3);
  EXPECT_EQ(events, (Strings{"A down 3", "A up 3", "A click 3"}));
  EXPECT_EQ(eventSystem.PressedCount(), 0u);
}

// An entry goes once no event is being routed: a handler may route one of its own pointer.
TEST_F(PointerRoutingTest, AHandlerThatRoutesItsOwnPointerKeepsItsEntryRight) {
  auto& box = Box(canvas, "Self", 0, 0, 200, 200);
  box.AddComponent<engine::Graphic>();
  auto& self = box.AddComponent<RoutesItself>();
  self.events = &eventSystem;

  // Released while its down is being routed.
  self.onDown = PointerEvent::Type::Up;
  Down(50, 50, 4);
  EXPECT_EQ(self.seen, (Strings{"down", "up"}));
  EXPECT_FALSE(eventSystem.IsPressed(4));
  EXPECT_EQ(eventSystem.PressedCount(), 0u);

  // Pressed again while its release is being routed.
  self.seen.clear();
  self.onUp = PointerEvent::Type::Down;
  Down(50, 50, 4);
  Up(50, 50, 4);
  EXPECT_EQ(self.seen, (Strings{"down", "up", "down"}));
  EXPECT_TRUE(eventSystem.IsPressed(4));
  EXPECT_EQ(eventSystem.PressedCount(), 1u);
  Up(50, 50, 4);
  EXPECT_EQ(eventSystem.PressedCount(), 0u);
}
