/*
 * Gathers one frame's input from three sources, the platform, a replay and the built-in player,
 * and reduces it to pointer events and back presses. Pointer events leave through Send and back
 * presses through Back, so a recorder sees both kinds whichever source they came from.
 */
#include "app/AppInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace app {

void AppInput::OnInput() {
  engine::EventSystem* events = engine::Engine::Current().GetSystem<engine::EventSystem>();
  if (platform_) {
    // Read again each frame and before polling, so Screen already holds a resized window's size
    // when this frame's events reach the UI.
    engine::PixelSize size = platform_->DrawableSize();
    engine::Screen::SetSize(size.width, size.height);
    platform_->PollEvents(platformEvents_);
    for (const engine::PlatformEvent& e : platformEvents_) {
      using T = engine::PlatformEvent::Type;
      if (e.type == T::Quit) {
        engine::Engine::Current().RequestQuit();
        continue;
      }
      if (e.type == T::Back) {
        Back();
        continue;
      }
      // Quit and Back come before this test because they need no event system.
      if (!events) continue;
      if (e.type == T::Wheel) {
        Send(*events, {engine::PointerEvent::Type::Scroll, e.pointerId, e.position, e.wheel});
        continue;
      }
      // A mouse moving with no button held is no touch; only pressed moves reach the UI.
      if (e.type == T::PointerMove && !e.pressed) continue;
      engine::PointerEvent p;
      p.type = e.type == T::PointerDown ? engine::PointerEvent::Type::Down
               : e.type == T::PointerUp ? engine::PointerEvent::Type::Up
                                        : engine::PointerEvent::Type::Move;
      p.pointerId = e.pointerId;
      p.position = e.position;
      Send(*events, p);
    }
  }
  if (replay_ && events) {
    // EventsFor appends, so events left from the last frame would be sent again without this.
    replayEvents_.clear();
    int backs = 0;
    replay_->EventsFor(static_cast<long>(engine::Time::FrameCount()), replayEvents_, &backs);
    for (const engine::PointerEvent& p : replayEvents_) Send(*events, p);
    // Back presses arrive as a count, so they run after the frame's pointer events wherever they
    // stood in the file.
    for (int i = 0; i < backs; ++i) Back();
  }
  if (player_ && events) {
    replayEvents_.clear();
    int backs = 0;
    player_->Play(replayEvents_, backs);
    for (const engine::PointerEvent& p : replayEvents_) Send(*events, p);
    for (int i = 0; i < backs; ++i) Back();
  }
}

void AppInput::Send(engine::EventSystem& events, const engine::PointerEvent& event) {
  // Stamped with the same frame count that OnInput passes to EventsFor, so a replayed line comes
  // back in the frame it was recorded in.
  if (recorder_) recorder_->Pointer(static_cast<long>(engine::Time::FrameCount()), event);
  events.Submit(event);
}

void AppInput::Back() {
  if (recorder_) recorder_->Back(static_cast<long>(engine::Time::FrameCount()));
  if (onBack) {
    onBack();
  } else {
    engine::Engine::Current().RequestQuit();
  }
}

}  // namespace app
