/*
 * Assembles an Engine by adding its systems one after another, moving the back ends out of the
 * caller's Parts into the systems that use them.
 */
#include "engine/setup/EngineSetup.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiCollector.h"

namespace engine {

std::unique_ptr<Engine> EngineSetup::Build(Parts parts) {
  auto engine = std::make_unique<Engine>(EngineSettings{parts.clock});
  engine->AddSystem(std::make_unique<MainThreadQueue>());
  if (parts.input) engine->AddSystem(std::move(parts.input));
  engine->AddSystem(std::make_unique<EventSystem>());
  if (!parts.audio) parts.audio = std::make_unique<NullAudioBackend>();
  engine->AddSystem(std::make_unique<AudioSystem>(std::move(parts.audio)));
  engine->AddSystem(std::make_unique<PhysicsSystem>());
  engine->AddSystem(std::make_unique<TweenSystem>());
  // Each callback gets the engine itself, so systems it adds land where this loop stands, after
  // tweens and before rendering.
  for (const auto& addService : parts.services) addService(*engine);
  // Without a back end no RenderSystem is added here and UiCollector stays unattached.
  if (parts.render) {
    engine->AddSystem(std::make_unique<RenderSystem>(std::move(parts.render)))
        .SetCanvasCollector(&UiCollector::Collect);
  }
  return engine;
}

}  // namespace engine
