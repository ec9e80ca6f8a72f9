/*
 * Turns platform events into a frame's input and passes quit, suspend and resume to the engine.
 * Events that ReadSuspended kept wait in events_ for the next Read, which handles them ahead of
 * newly polled ones.
 */
#include "app/PlatformInput.h"

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"

namespace app {

void PlatformInput::Read(long, engine::InputFrame& out) {
  engine::Engine& engine = engine::Engine::Current();
  const engine::PixelSize size = platform_.DrawableSize();
  engine::Screen::SetSize(size.width, size.height);
  platform_.PollEvents(polled_);
  events_.insert(events_.end(), polled_.begin(), polled_.end());
  using T = engine::PlatformEvent::Type;
  using P = engine::PointerEvent::Type;
  for (const engine::PlatformEvent& e : events_) {
    switch (e.type) {
      case T::Quit:
        engine.RequestQuit();
        break;
      case T::Back:
        ++out.backPresses;
        break;
      case T::Submit:
        ++out.submitPresses;
        break;
      case T::Suspend:
        if (suspendable) engine.Suspend();
        break;
      case T::Resume:
        engine.Resume();
        break;
      case T::Wheel:
        out.pointers.push_back({P::Scroll, e.pointerId, e.position, e.wheel});
        break;
      case T::PointerMove:
        // A mouse moving with no button held is no touch; only pressed moves reach the UI.
        if (e.pressed) out.pointers.push_back({P::Move, e.pointerId, e.position});
        break;
      case T::PointerDown:
        out.pointers.push_back({P::Down, e.pointerId, e.position});
        break;
      case T::PointerUp:
        out.pointers.push_back({P::Up, e.pointerId, e.position});
        break;
    }
  }
  // Otherwise the next Read would deliver these events a second time.
  events_.clear();
}

void PlatformInput::ReadSuspended() {
  platform_.PollEvents(polled_);
  using T = engine::PlatformEvent::Type;
  engine::Engine& engine = engine::Engine::Current();
  for (auto e = polled_.begin(); e != polled_.end(); ++e) {
    // A Quit does not end the search: a Resume behind it still takes effect.
    if (e->type == T::Quit) engine.RequestQuit();
    if (e->type != T::Resume) continue;
    engine.Resume();
    // Of Down, Resume, Up only the Up is kept; with the Resume last, nothing is. A Quit or Suspend
    // behind the Resume is acted on in the next Read.
    events_.assign(e + 1, polled_.end());
    return;
  }
}

}  // namespace app
