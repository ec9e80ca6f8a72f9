// Fixture for UI tests: an engine on the fixed clock with an event system, screen-pixel boxes on
// unscaled canvases, and pointer helpers that submit an event and step one frame.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/RectTransform.h"

/// Writes every pointer event it gets as "<object> <event> <pointer>" into a shared list.
class PointerRecorder : public engine::Component, public engine::IPointerHandler {
 public:
  std::vector<std::string>* events = nullptr;
  bool wantsDrag = true;
  bool wantsScroll = false;
  std::vector<engine::PointerEventData> data;  ///< in the same order as the events

  void OnPointerDown(const engine::PointerEventData& d) override { Add("down", d); }
  void OnPointerUp(const engine::PointerEventData& d) override { Add("up", d); }
  void OnPointerExit(const engine::PointerEventData& d) override { Add("exit", d); }
  void OnPointerClick(const engine::PointerEventData& d) override { Add("click", d); }
  bool WantsDrag() const override { return wantsDrag; }
  void OnBeginDrag(const engine::PointerEventData& d) override { Add("begin", d); }
  void OnDrag(const engine::PointerEventData& d) override { Add("drag", d); }
  void OnEndDrag(const engine::PointerEventData& d) override { Add("end", d); }
  bool WantsScroll() const override { return wantsScroll; }
  void OnScroll(const engine::PointerEventData& d) override { Add("scroll", d); }

 private:
  void Add(const char* what, const engine::PointerEventData& d) {
    if (events) events->push_back(Name() + " " + what + " " + std::to_string(d.pointerId));
    data.push_back(d);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() { engine::Time::SetTargetFrameRate(30); }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  /// A screen-space canvas without a scaler: canvas units are screen pixels.
  engine::GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0,
                                 engine::GameObject* parent = nullptr) {
    auto& g =
        engine::GameObject::Create<engine::RectTransform>(name, parent ? &parent->GetTransform() : nullptr);
    g.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return g;
  }

  /// A rect at (x, y) from its parent's lower-left corner, w by h.
  static engine::GameObject& Box(engine::GameObject& parent, const std::string& name, float x, float y,
                                 float w, float h) {
    auto& g = engine::GameObject::Create<engine::RectTransform>(name, &parent.GetTransform());
    auto& rt = static_cast<engine::RectTransform&>(g.GetTransform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x, y});
    return g;
  }

  /// A box with a plain graphic (a raycast target) and a recorder of its pointer events.
  PointerRecorder& Target(engine::GameObject& parent, const std::string& name, float x, float y, float w,
                          float h) {
    auto& g = Box(parent, name, x, y, w, h);
    g.AddComponent<engine::Graphic>();
    auto& r = g.AddComponent<PointerRecorder>();
    r.events = &events;
    return r;
  }

  void Send(engine::PointerEvent::Type type, float x, float y, int pointer = 0) {
    eventSystem.Submit({type, pointer, {x, y}});
    Frames();
  }
  void Down(float x, float y, int pointer = 0) { Send(engine::PointerEvent::Type::Down, x, y, pointer); }
  void Move(float x, float y, int pointer = 0) { Send(engine::PointerEvent::Type::Move, x, y, pointer); }
  void Up(float x, float y, int pointer = 0) { Send(engine::PointerEvent::Type::Up, x, y, pointer); }

  /// Name of the object of the topmost graphic at a point, or "" over nothing.
  std::string HitName(float x, float y) {
    engine::Graphic* g = eventSystem.Raycast({x, y});
    return g ? g->Name() : "";
  }

  engine::CaptureLogSink log;
  engine::Engine engine;
  engine::EventSystem& eventSystem = engine.AddSystem(std::make_unique<engine::EventSystem>());
  std::vector<std::string> events;
};
