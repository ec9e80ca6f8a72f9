// LocalStoragePath: the directory where the app's save files belong.
#pragma once

#include <string>

namespace LocalStoragePath {

class LocalStoragePath final {
 public:
  LocalStoragePath() = delete;

  /// The app's private files directory, there when this returns: what the engine's
  /// StorageBridge says (on Android, the app's files directory through the Java bridge), else
  /// the user's XDG data directory for tridrop. Throws when the platform cannot give one.
  static std::string GetPersistentDataPath();
};

}  // namespace LocalStoragePath
