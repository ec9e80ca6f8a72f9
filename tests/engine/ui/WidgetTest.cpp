// Button, Slider and ScrollRect driven through the event system.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiFixture.h"

using Strings = std::vector<std::string>;

namespace {

/// Like the game's own button: every override runs the base first, then its own step.
class GameLikeButton : public engine::Button {
 public:
  // Has to be set before the first pointer event, as the overrides use it without a null check.
  Strings* steps = nullptr;
  void OnPointerDown(const engine::PointerEventData& d) override {
    Button::OnPointerDown(d);
    steps->push_back("press");
  }
  void OnPointerUp(const engine::PointerEventData& d) override {
    Button::OnPointerUp(d);
    steps->push_back("release");
  }
  void OnPointerExit(const engine::PointerEventData& d) override {
    Button::OnPointerExit(d);
    steps->push_back("leave");
  }
  void OnPointerClick(const engine::PointerEventData& d) override {
    // The listeners run inside this base call, which is why their entries come before the step
    // added below.
    Button::OnPointerClick(d);
    // Reads the button's own flag, not IsInteractable(), so a forbidding group does not change the
    // outcome here.
    steps->push_back(interactable ? "action" : "inactive sound");
  }
};

}  // namespace

class ButtonTest : public UiFixture {
 protected:
  // The box needs the canvas, so the canvas member must stay declared before the object: members
  // are initialised in order of declaration.
  ButtonTest() : canvas(MakeCanvas("Canvas")), object(Box(canvas, "Button", 0, 0, 200, 100)) {
    graphic = &object.AddComponent<engine::Image>();
    button = &object.AddComponent<GameLikeButton>();
    button->steps = &steps;
    button->onClick.AddListener([this] { steps.push_back("listener 1"); });
    button->onClick.AddListener([this] { steps.push_back("listener 2"); });
  }
  // Down and Up each step a frame of their own, so press and release are never handled in the same
  // frame.
  void Tap() {
    Down(50, 50);
    Up(50, 50);
  }

  engine::GameObject& canvas;
  engine::GameObject& object;
  engine::Image* graphic = nullptr;
  GameLikeButton* button = nullptr;
  Strings steps;
};

TEST_F(ButtonTest, ClickRunsTheListenersFirstWhenInteractable) {
  Tap();
  EXPECT_EQ(steps, (Strings{"press", "release", "listener 1", "listener 2", "action"}));
}

// The click still arrives at the override; the base call just runs no listeners.
TEST_F(ButtonTest, NotInteractableStillGetsItsHooksButFiresNoListener) {
  button->interactable = false;
  Tap();
  EXPECT_EQ(steps, (Strings{"press", "release", "inactive sound"}));
}

TEST_F(ButtonTest, AGroupThatForbidsInteractionStopsTheListenersButNotTheOwnFlag) {
  canvas.AddComponent<engine::CanvasGroup>().interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  Tap();
  // The game's action reads the button's own flag, which is still set.
  EXPECT_EQ(steps, (Strings{"press", "release", "action"}));
}

// The point (300, 300) lies outside the 200 by 100 button. The release still goes to the button
// that was pressed, but after the exit and with no click.
TEST_F(ButtonTest, DraggingOffReleasesWithoutAClick) {
  Down(50, 50);
  Move(300, 300);
  Up(300, 300);
  EXPECT_EQ(steps, (Strings{"press", "leave", "release"}));
}

TEST_F(ButtonTest, PressAndDisabledStatesTintTheTargetGraphic) {
  Frames();
  EXPECT_EQ(graphic->Tint(), button->normalColor);
  Down(50, 50);
  EXPECT_EQ(graphic->Tint(), button->pressedColor);
  Move(300, 300);
  EXPECT_EQ(graphic->Tint(), button->normalColor) << "off the button it no longer looks pressed";
  Up(300, 300);
  // The flag is a plain field, so a frame is stepped before the new tint is checked.
  button->interactable = false;
  Frames();
  EXPECT_EQ(graphic->Tint(), button->disabledColor);
}

class SliderTest : public UiFixture {
 protected:
  // The slider starts at x 100 and is 200 wide, so a pointer at x stands for (x - 100) / 200 of
  // the range.
  SliderTest() : canvas(MakeCanvas("Canvas")), object(Box(canvas, "Slider", 100, 0, 200, 40)) {
    object.AddComponent<engine::Image>();  // catches the pointer
    fill = &Box(object, "Fill", 0, 0, 200, 40).AddComponent<engine::Image>();
    slider = &object.AddComponent<engine::Slider>();
    slider->fillImage = fill;
    // Records each notification, so tests can check both the values and that silent changes add
    // nothing.
    slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
  }

  engine::GameObject& canvas;
  engine::GameObject& object;
  engine::Image* fill = nullptr;
  engine::Slider* slider = nullptr;
  std::vector<float> changes;
};

// The cases run on one slider, each starting from the value the last one left. The fill is the
// value's share of the range, such as 7.5 / 10 = 0.75.
TEST_F(SliderTest, ValueStaysInRangeAndTheFillFollowsIt) {
  slider->SetMaxValue(10);
  struct Case {
    float set, value, fill;
  } cases[] = {{3, 3, 0.3f}, {-5, 0, 0}, {15, 10, 1}, {7.5f, 7.5f, 0.75f}};
  for (const Case& c : cases) {
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.value) << c.set;
    EXPECT_FLOAT_EQ(fill->fillAmount, c.fill) << c.set;
  }
  slider->SetMaxValue(5);  // the value 7.5 no longer fits
  EXPECT_FLOAT_EQ(slider->Value(), 5);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1);
  // The value is already 5, so raising the minimum to 5 adds no further entry to the changes.
  slider->SetMinValue(5);
  EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0) << "an empty range reads 0, not a division by zero";
  // Values are reported after clamping: 15 arrives as 10, and the last 5 comes from lowering the
  // maximum under 7.5.
  EXPECT_EQ(changes, (std::vector<float>{3, 0, 10, 7.5f, 5}));

  slider->SetMinValue(0);
  slider->wholeNumbers = true;
  slider->SetValue(2.6f);
  EXPECT_FLOAT_EQ(slider->Value(), 3);
  slider->SetValueWithoutNotify(1);
  EXPECT_FLOAT_EQ(slider->Value(), 1);
  // The last entry is still the 3 that 2.6 was rounded to, because the change to 1 was made
  // silently.
  EXPECT_FLOAT_EQ(changes.back(), 3);
}

TEST_F(SliderTest, PointerSetsTheValueAlongTheSliderWhenInteractable) {
  slider->SetMaxValue(100);
  Down(150, 20);  // a quarter along
  EXPECT_FLOAT_EQ(slider->Value(), 25);
  // The drag reads (280 - 100) / 200 = 0.9 of 100. Past the right end at 300 the value holds at
  // 100.
  Move(280, 20);
  EXPECT_FLOAT_EQ(slider->Value(), 90);
  Move(900, 20);
  EXPECT_FLOAT_EQ(slider->Value(), 100);
  Up(900, 20);
  slider->interactable = false;
  Down(150, 20);
  // A press at a quarter would give 25, so the unchanged 100 shows that it was ignored.
  EXPECT_FLOAT_EQ(slider->Value(), 100);
}

class ScrollRectTest : public UiFixture {
 protected:
  /// A 100x100 viewport at the screen's corner over a content `w` by `h`, top-left aligned.
  void Build(float w, float h, bool vertical = true) {
    auto& canvas = MakeCanvas("Canvas");
    auto& view = Box(canvas, "Viewport", 0, 0, 100, 100);
    view.AddComponent<engine::Image>();
    auto& contentObject = engine::GameObject::Create<engine::RectTransform>("Content", &view.GetTransform());
    content = static_cast<engine::RectTransform*>(&contentObject.GetTransform());
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetSizeDelta({w, h});
    content->SetAnchoredPosition({0, 0});
    scroll = &view.AddComponent<engine::ScrollRect>();
    scroll->content = content;
    scroll->vertical = vertical;
    scroll->horizontal = !vertical;
  }
  /// The content's lower-left corner on screen.
  engine::Vec2 ContentMin() const {
    // Corner 0 is the lower left. Its y rises as the reader moves down the page, from -300 at the
    // top to 0 at the bottom end for a content 400 high.
    engine::Vec3 c[4];
    content->GetWorldCorners(c);
    return {c[0].x, c[0].y};
  }

  engine::RectTransform* content = nullptr;
  engine::ScrollRect* scroll = nullptr;
};

// With 300 of the 400 out of view, the bottom sits at -300 times the position, so 0.25 gives -75.
// Values outside 0..1 end on the nearest edge.
TEST_F(ScrollRectTest, VerticalPositionOneIsTheTopAndSettingItClamps) {
  Build(100, 400);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  struct Case {
    float set, read, contentBottom;
  } cases[] = {
      {0, 0, 0},     // the content's bottom on the viewport's bottom
      {1, 1, -300},  // its top on the viewport's top
      {0.25f, 0.25f, -75}, {1.5f, 1, -300}, {-1, 0, 0},
  };
  for (const Case& c : cases) {
    scroll->SetVerticalNormalizedPosition(c.set);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), c.read, 1e-5f) << c.set;
    EXPECT_NEAR(ContentMin().y, c.contentBottom, 1e-3f) << c.set;
    EXPECT_FLOAT_EQ(ContentMin().x, 0) << "the axis that does not scroll stays";
  }
}

// Here too 300 is out of view, but the position counts from the left: the left edge sits at -300
// times it.
TEST_F(ScrollRectTest, HorizontalPositionZeroIsTheLeftEdge) {
  Build(400, 100, false);
  EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0);
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(ContentMin().x, -300, 1e-3f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentMin().x, -150, 1e-3f);
}

TEST_F(ScrollRectTest, DragMovesTheContentWithTheFingerWithinItsEdges) {
  Build(100, 400);
  // Without inertia the content stays where the finger leaves it, so the exact positions below
  // hold.
  scroll->inertia = false;
  Down(50, 10);
  Move(50, 60);  // up by 50: the content follows
  EXPECT_NEAR(ContentMin().y, -250, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 250.0f / 300.0f, 1e-5f);
  Move(50, 900);  // far past the bottom end
  EXPECT_NEAR(ContentMin().y, 0, 1e-3f);
  Move(50, -900);  // and past the top
  EXPECT_NEAR(ContentMin().y, -300, 1e-3f);
  Up(50, -900);
  Frames(5);
  EXPECT_NEAR(ContentMin().y, -300, 1e-3f);
}

TEST_F(ScrollRectTest, AFlickGlidesSlowsDownAndStopsInsideTheEdges) {
  Build(100, 3000);
  Down(50, 10);
  // Several moves over successive frames give the scroll rect a speed to carry on with after the
  // release.
  for (float y = 30; y <= 90; y += 20) Move(50, y);
  Up(50, 90);
  float released = ContentMin().y;
  ASSERT_GT(scroll->Velocity().y, 0);

  std::vector<float> steps;
  float last = released;
  // At the fixture's 30 frames a second this is four seconds of gliding.
  for (int i = 0; i < 120; ++i) {
    Frames();
    steps.push_back(ContentMin().y - last);
    last = ContentMin().y;
  }
  EXPECT_GT(steps.front(), 0) << "it goes on moving after the release";
  // No frame may move the content further than the one before, apart from a small allowance for
  // rounding.
  for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-4f) << "frame " << i;
  EXPECT_EQ(scroll->Velocity().y, 0) << "and comes to rest";
  EXPECT_LE(ContentMin().y, 0);

  // Flicked towards an edge that is near, it stops on the edge.
  scroll->SetVerticalNormalizedPosition(0.02f);
  Down(50, 10);
  for (float y = 40; y <= 160; y += 30) Move(50, y);
  Up(50, 160);
  Frames(60);
  EXPECT_NEAR(ContentMin().y, 0, 1e-3f);
  EXPECT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, ShortContentSitsAtTheTop) {
  Build(100, 50);
  // Pushed out of place on purpose: a frame has to bring the content back so that its bottom is at
  // 100 - 50 = 50.
  content->SetAnchoredPosition({0, -30});
  Frames();
  EXPECT_NEAR(ContentMin().y, 50, 1e-3f);
  // With nothing to scroll the position reads as the top left, and setting it to 0 moves nothing.
  EXPECT_EQ(scroll->NormalizedPosition(), (engine::Vec2{0, 1}));
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentMin().y, 50, 1e-3f);
}

TEST_F(ScrollRectTest, TheWheelMovesTheContentInStepsWithinItsEdges) {
  Build(100, 400);
  scroll->scrollSensitivity = 40;
  // The pointer is over the viewport, and one step moves the content by the sensitivity of 40.
  auto wheel = [&](float steps) {
    eventSystem.Submit({engine::PointerEvent::Type::Scroll, -1, {50, 50}, {0, steps}});
    Frames();
  };
  struct Case {
    float steps, contentBottom;
  } cases[] = {
      {-1, -260},     // towards the user: further down the page, the content rises
      {-2.5f, -160},  // fractional steps of a smooth wheel
      {-10, 0},       // not past the bottom end
      {3, -120},      // away from the user: back up
      {20, -300},     // not past the top
  };
  EXPECT_NEAR(ContentMin().y, -300, 1e-3f);
  // Each case starts where the last one ended: -300 + 40 = -260, then + 100 = -160, then held at
  // 0, then - 120, then held at -300.
  for (const Case& c : cases) {
    wheel(c.steps);
    EXPECT_NEAR(ContentMin().y, c.contentBottom, 1e-3f) << c.steps;
    EXPECT_FLOAT_EQ(ContentMin().x, 0) << "the axis that does not scroll stays";
  }
}

TEST_F(ScrollRectTest, TheWheelStopsAGlideButNotADrag) {
  Build(100, 3000);
  scroll->scrollSensitivity = 40;
  Down(50, 10);
  for (float y = 30; y <= 90; y += 20) Move(50, y);
  Up(50, 90);
  ASSERT_GT(scroll->Velocity().y, 0);
  eventSystem.Submit({engine::PointerEvent::Type::Scroll, -1, {50, 50}, {0, 1}});
  Frames();
  EXPECT_EQ(scroll->Velocity().y, 0);
  // Taken after the wheel's own step, so the frames that follow must add no movement at all.
  float stopped = ContentMin().y;
  Frames(5);
  EXPECT_FLOAT_EQ(ContentMin().y, stopped) << "no glide after the wheel";

  scroll->inertia = false;
  Down(50, 10);
  Move(50, 60);
  float held = ContentMin().y;
  // This would move the content by 40 if no finger were down.
  eventSystem.Submit({engine::PointerEvent::Type::Scroll, -1, {50, 50}, {0, 1}});
  Frames();
  EXPECT_FLOAT_EQ(ContentMin().y, held) << "the finger holds the content";
  Up(50, 60);
}
