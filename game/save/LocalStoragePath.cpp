/*
 * Finds the directory for save files by asking the running engine's storage bridge, or a temporary
 * desktop bridge when there is no engine or no bridge.
 */
#include "game/save/LocalStoragePath.h"

#include "engine/core/Engine.h"
#include "engine/platform/DesktopStorageBridge.h"

namespace LocalStoragePath {

std::string LocalStoragePath::GetPersistentDataPath() {
  engine::Engine* running = engine::Engine::CurrentOrNull();
  if (auto* bridge = running ? running->GetSystem<engine::StorageBridge>() : nullptr)
    return bridge->FilesDirectory();
  return engine::DesktopStorageBridge().FilesDirectory();
}

}  // namespace LocalStoragePath
