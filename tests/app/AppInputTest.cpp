// The app's input step: what the platform reports reaches the UI as pointer events.
#include "app/AppInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

/// Hands out the events a test queued, once.
class ScriptedPlatform : public engine::Platform {
 public:
  std::vector<engine::PlatformEvent> next;
  void PollEvents(std::vector<engine::PlatformEvent>& events) override {
    // The swap hands over the queue and leaves the caller's old contents in next; clearing them
    // keeps stale events from coming back on the following poll.
    events.swap(next);
    next.clear();
  }
  engine::PixelSize DrawableSize() const override { return {540, 960}; }
  void SwapBuffers() override {}
  double Ticks() const override { return 0; }
  void Delay(double) override {}
};

TEST(AppInputTest, TheMouseWheelScrollsTheScrollViewUnderTheMouse) {
  engine::Engine engine;
  engine::Time::SetTargetFrameRate(30);
  ScriptedPlatform platform;
  engine.AddSystem(std::make_unique<app::AppInput>(&platform, nullptr));
  engine.AddSystem(std::make_unique<engine::EventSystem>());
  // A 100x100 window at the screen's lower-left corner over content 400 tall, at its top.
  auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& view = engine::GameObject::Create<engine::RectTransform>("View", &canvas.GetTransform());
  // The cast holds because Create was given RectTransform as the object's transform type.
  auto& viewRect = static_cast<engine::RectTransform&>(view.GetTransform());
  viewRect.SetAnchors({0, 0}, {0, 0});
  viewRect.SetPivot({0, 0});
  viewRect.SetSizeDelta({100, 100});
  view.AddComponent<engine::Image>();
  auto& content = engine::GameObject::Create<engine::RectTransform>("Content", &view.GetTransform());
  auto& contentRect = static_cast<engine::RectTransform&>(content.GetTransform());
  // Anchor and pivot both sit at the top left, so an anchored y of 0 puts the content's top at the
  // window's top, and a positive y means it has moved up to show what lies below.
  contentRect.SetAnchors({0, 1}, {0, 1});
  contentRect.SetPivot({0, 1});
  contentRect.SetSizeDelta({100, 400});
  auto& scroll = view.AddComponent<engine::ScrollRect>();
  scroll.content = &contentRect;
  scroll.scrollSensitivity = 10;
  // A frame with nothing queued comes first, so the wheel events meet a view that has already been
  // through one.
  engine.Frame();

  using T = engine::PlatformEvent::Type;
  // Only the first event lies inside the window, which spans 0 to 100 on both axes. Its -2 times
  // the sensitivity of 10 moves the content up by 20, well within the 300 units it can travel (400
  // - 100). Had the second event counted too, y would be 70.
  platform.next = {
      {T::Wheel, engine::PlatformEvent::MOUSE_POINTER_ID, {50, 50}, false, {0, -2}},
      {T::Wheel, engine::PlatformEvent::MOUSE_POINTER_ID, {300, 300}, false, {0, -5}}};  // elsewhere
  engine.Frame();
  EXPECT_FLOAT_EQ(contentRect.AnchoredPosition().y, 20) << "two steps down the content";
}

}  // namespace
