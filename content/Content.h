// Registers everything the editor would store: engine scenes, templates, start-up hooks.
#pragma once

namespace engine {
class Engine;
}

namespace content {

/// Name of the boot scene, loaded first and never unloaded.
inline constexpr const char* BOOT_SCENE = "Boot";

/// Registers scenes, templates and the start-up hook on the running engine.
void RegisterAll(engine::Engine& engine);

void RegisterBootScene();
void RegisterViewTemplates();

}  // namespace content
