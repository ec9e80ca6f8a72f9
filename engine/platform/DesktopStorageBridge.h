// DesktopStorageBridge: app files in the user's XDG data directory.
#pragma once

#include "engine/platform/StorageBridge.h"

namespace engine {

class DesktopStorageBridge : public StorageBridge {
 public:
  /// Platform::XdgStorageDirectory(): $XDG_DATA_HOME/tridrop or ~/.local/share/tridrop.
  std::string FilesDirectory() override;
};

}  // namespace engine
