#include "app/AppInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace app {

void AppInput::OnInput() {
  engine::Engine& engine = engine::Engine::Current();
  engine::EventSystem* events = engine.GetSystem<engine::EventSystem>();
  if (platform_) {
    engine::PixelSize size = platform_->DrawableSize();
    engine::Screen::SetSize(size.width, size.height);
    platform_->PollEvents(polled_);
    platformEvents_.insert(platformEvents_.end(), polled_.begin(), polled_.end());
    int submits = 0;
    for (const engine::PlatformEvent& e : platformEvents_) {
      using T = engine::PlatformEvent::Type;
      if (e.type == T::Quit) {
        engine.RequestQuit();
        continue;
      }
      if (e.type == T::Back) {
        Back();
        continue;
      }
      if (e.type == T::Submit) {
        ++submits;
        continue;
      }
      // The rest of this frame plays out; the next stands still.
      if (e.type == T::Suspend) {
        if (suspendable) engine.Suspend();
        continue;
      }
      if (e.type == T::Resume) {
        engine.Resume();
        continue;
      }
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
    platformEvents_.clear();
    for (int i = 0; i < submits; ++i) Submit();
  }
  if (replay_ && events) {
    replayEvents_.clear();
    int backs = 0, submits = 0;
    replay_->EventsFor(static_cast<long>(engine::Time::FrameCount()), replayEvents_, &backs, &submits);
    for (const engine::PointerEvent& p : replayEvents_) Send(*events, p);
    for (int i = 0; i < backs; ++i) Back();
    for (int i = 0; i < submits; ++i) Submit();
  }
  if (player_ && events) {
    replayEvents_.clear();
    int backs = 0;
    player_->Play(replayEvents_, backs);
    for (const engine::PointerEvent& p : replayEvents_) Send(*events, p);
    for (int i = 0; i < backs; ++i) Back();
  }
}

void AppInput::OnSuspendedInput() {
  if (!platform_) return;
  platform_->PollEvents(polled_);
  using T = engine::PlatformEvent::Type;
  engine::Engine& engine = engine::Engine::Current();
  for (auto e = polled_.begin(); e != polled_.end(); ++e) {
    if (e->type == T::Quit) engine.RequestQuit();
    if (e->type != T::Resume) continue;
    engine.Resume();
    platformEvents_.assign(e + 1, polled_.end());
    return;
  }
}

void AppInput::Send(engine::EventSystem& events, const engine::PointerEvent& event) {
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

void AppInput::Submit() {
  if (recorder_) recorder_->Submit(static_cast<long>(engine::Time::FrameCount()));
  if (onSubmit) onSubmit();
}

}  // namespace app
