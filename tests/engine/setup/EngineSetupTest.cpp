// The one set-up of a running engine: every system, in the order the frame relies on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderBackend.h"
#include "engine/setup/EngineSetup.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace {

/// Stands in for the app's input: submits one press in frame 1, as a touch would arrive.
class PressInput : public engine::EngineSystem {
 public:
  void OnInput() override {
    // The counter goes up on each call, so only the first frame submits a press. It goes to the
    // event system of the current engine, which must have been built with one.
    if (++frames == 1)
      engine::Engine::Current().GetSystem<engine::EventSystem>()->Submit(
          {engine::PointerEvent::Type::Down, 0, {10, 10}});
  }
  int frames = 0;
};

class PressRecorder : public engine::Component, public engine::IPointerHandler {
 public:
  void OnPointerDown(const engine::PointerEventData&) override {
    // Keeps the frame number and not just a flag, so a press delivered a frame late can be told
    // from one delivered in time.
    downs.push_back(engine::Time::FrameCount());
  }
  std::vector<std::uint64_t> downs;
};

}  // namespace

TEST(EngineSetup, BuildsEverySystemAndDrawsOnlyWithARenderBackEnd) {
  {
    // The inner scope destroys this engine before the second is built. GameObject::Create takes no
    // engine argument, so only the drawing engine should exist when the canvas is made.
    std::unique_ptr<engine::Engine> headless = engine::EngineSetup::Build({});
    EXPECT_NE(headless->GetSystem<engine::EventSystem>(), nullptr);
    EXPECT_NE(headless->GetSystem<engine::AudioSystem>(), nullptr) << "the null audio back end stands in";
    EXPECT_NE(headless->GetSystem<engine::PhysicsSystem>(), nullptr);
    EXPECT_NE(headless->GetSystem<engine::TweenSystem>(), nullptr);
    // Without a render back end the system is left out altogether, so callers must expect null
    // here, unlike audio, which falls back to a null back end.
    EXPECT_EQ(headless->GetSystem<engine::RenderSystem>(), nullptr);
  }
  auto backend = std::make_unique<engine::NullRenderBackend>();
  // Taken before the move: moving the unique_ptr changes the owner and not the object's address,
  // so the reference still works after Build while `backend` itself is null.
  engine::NullRenderBackend& drawn = *backend;
  std::unique_ptr<engine::Engine> drawing = engine::EngineSetup::Build({.render = std::move(backend)});
  engine::RenderSystem* render = drawing->GetSystem<engine::RenderSystem>();
  ASSERT_NE(render, nullptr);
  auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::Graphic>();
  drawing->Frame();
  EXPECT_EQ(drawn.DrawCount(), 1);
  EXPECT_EQ(render->LastFrame().canvases.size(), 1u) << "the UI's canvases reach the frame";
}

TEST(EngineSetup, InputComesBeforeTheEventSystemSoATouchIsRoutedInItsOwnFrame) {
  std::unique_ptr<engine::Engine> engine =
      engine::EngineSetup::Build({.input = std::make_unique<PressInput>()});
  auto& canvas = engine::GameObject::Create<engine::RectTransform>("Canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& box = engine::GameObject::Create<engine::RectTransform>("Box", &canvas.GetTransform());
  auto& rect = static_cast<engine::RectTransform&>(box.GetTransform());
  // Both anchors and the pivot sit at one corner, so the size delta is the box's whole size. It
  // spans 0 to 100 on each axis, and the press at (10, 10) lands inside.
  rect.SetAnchors({0, 0}, {0, 0});
  rect.SetPivot({0, 0});
  rect.SetSizeDelta({100, 100});
  box.AddComponent<engine::Graphic>();
  PressRecorder& recorder = box.AddComponent<PressRecorder>();
  engine->Frame();
  engine->Frame();
  // Routing before input would leave the press waiting until frame 2 and give {2}. The second
  // frame also shows that the press is not delivered twice.
  EXPECT_EQ(recorder.downs, std::vector<std::uint64_t>{1});
}
