// StorageBridge: where the app keeps its private files, as the platform it runs on says.
#pragma once

#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

/// Registered on the engine by a platform that has its own place for app files (Android: the
/// app's files directory, reached through the Java bridge as the activity's getFilesDir() and
/// its getCanonicalPath()). Where none is registered, DesktopStorageBridge serves.
class StorageBridge : public EngineSystem {
 public:
  /// Absolute path of the app's files directory, there when this returns. Throws when the
  /// platform cannot give one.
  virtual std::string FilesDirectory() = 0;
};

}  // namespace engine
