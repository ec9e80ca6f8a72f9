// Fixture for button and view tests: the game fixture plus an event system, a sound manager
// whose plays are recorded by clip name, a screen-pixel canvas and pointer helpers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/sound/SoundManager.h"
#include "game/ui/CustomButton.h"
#include "tests/game/GameFixture.h"
#include "tests/support/RecordingAudioBackend.h"

class ButtonFixture : public GameFixture {
 protected:
  ButtonFixture() {
    engine.AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<NeverBusyAudioBackend>(played)));
    MakeSoundManager();
    canvas = &engine::GameObject::Create<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  /// A button on the canvas at (x, y) from its lower-left corner, w by h pixels, with an image
  /// face as its touch target.
  CustomButton& MakeButton(const std::string& name, float x = 100, float y = 100, float w = 200,
                           float h = 100) {
    auto& g = engine::GameObject::Create<engine::RectTransform>(name, &canvas->GetTransform());
    auto& rt = static_cast<engine::RectTransform&>(g.GetTransform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta({w, h});
    rt.SetAnchoredPosition({x + w / 2, y + h / 2});
    g.AddComponent<engine::Image>();
    return g.AddComponent<CustomButton>();
  }

  void Send(engine::PointerEvent::Type type, float x, float y) {
    eventSystem.Submit({type, 0, {x, y}});
    Frames();
  }
  void Down(float x, float y) { Send(engine::PointerEvent::Type::Down, x, y); }
  void Move(float x, float y) { Send(engine::PointerEvent::Type::Move, x, y); }
  void Up(float x, float y) { Send(engine::PointerEvent::Type::Up, x, y); }
  /// Down and up in one frame: a click on whatever is there.
  void Tap(float x, float y) {
    eventSystem.Submit({engine::PointerEvent::Type::Down, 0, {x, y}});
    eventSystem.Submit({engine::PointerEvent::Type::Up, 0, {x, y}});
    Frames();
  }
  /// A tap on the middle of an object's rectangle.
  void Tap(const engine::Component& c) {
    engine::Vec3 corners[4];
    static_cast<const engine::RectTransform&>(c.GetTransform()).GetWorldCorners(corners);
    Tap((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
  }
  /// Frames until the real-time clock reads more than `seconds` (a fresh action takes taps).
  void RunPast(double seconds) {
    while (engine::Time::Realtime() <= seconds) Frames();
  }

  /// Clip names played so far, and forgets them.
  std::vector<std::string> TakePlayed() {
    std::vector<std::string> out;
    out.swap(played);
    return out;
  }

  std::vector<std::string> played;
  engine::EventSystem& eventSystem = engine.AddSystem(std::make_unique<engine::EventSystem>());
  engine::GameObject* canvas = nullptr;

 private:
  void MakeSoundManager() {
    auto blueprint = engine::Template::Make<engine::Transform>("SoundManager", [](engine::GameObject& root) {
      auto& manager = root.AddComponent<SoundManager>();
      for (const char* name : {"Decide", "Cancel", "Inactive"}) {
        // 10 ms: over by the next frame, so every play finds a free source.
        auto clip = std::make_shared<engine::AudioClip>(
            engine::AudioClip::FromSamples(std::vector<int16_t>(10, 0), 1, 1000, name));
        manager.audioClipContainerList.push_back({name, clip, 1});
      }
      for (int i = 0; i < 4; ++i) {
        auto& voice = engine::GameObject::Create("Voice" + std::to_string(i), &root.GetTransform());
        manager.audioSourceList.push_back(&voice.AddComponent<engine::AudioSource>());
      }
    });
    blueprint->Instantiate();
  }
};
