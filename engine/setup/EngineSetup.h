// EngineSetup: the one way to build a running engine with its systems in the frame's order.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/render/RenderBackend.h"

namespace engine {

/// The app, the tools, the content tests and the benchmarks all build their engine here, so
/// that every running game has the same systems in the same order:
///   0. MainThreadQueue: work other threads handed over runs first, before anything reads it.
///   1. `input`, when given: platform (or replayed) events become pointer events. It must come
///      before the event system, which routes in the same step what input submitted; added
///      after it, every touch would wait a frame.
///   2. EventSystem: routes pointer events to the UI.
///   3. AudioSystem over `audio` (the null back end when none is given); its clock is set at the
///      start of each frame.
///   4. PhysicsSystem, 5. TweenSystem.
///   6. `services`, in the order given: the platform's services (advertising, review), which
///      hand their answers to the main thread before the frame's tasks.
///   7. RenderSystem over `render`, with the UI's canvases, only when a back end is given.
/// Content registers its scenes and templates on the engine afterwards, then boots it.
class EngineSetup {
 public:
  struct Parts {
    ClockMode clock = ClockMode::Fixed;
    std::unique_ptr<EngineSystem> input = nullptr;
    std::unique_ptr<AudioBackend> audio = nullptr;
    std::unique_ptr<RenderBackend> render = nullptr;
    std::vector<std::function<void(Engine&)>> services = {};
  };

  /// A platform service for `Parts::services`, made when the engine is built (in the order
  /// given); it is found under its interface as well, whichever back end it is.
  template <class Impl, class... Args>
  static std::function<void(Engine&)> Service(Args... args) {
    return [args...](Engine& engine) { engine.AddSystem(std::make_unique<Impl>(args...)); };
  }

  /// Throws std::logic_error while another engine runs.
  static std::unique_ptr<Engine> Build(Parts parts);
};

}  // namespace engine
