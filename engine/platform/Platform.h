// The window, input, clock and per-user storage the engine runs on; back ends in sdl/ and null/.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

namespace engine {

struct PixelSize {
  int width = 0;
  int height = 0;
  bool operator==(const PixelSize&) const = default;
};

class Platform {
 public:
  virtual ~Platform() = default;

  /// Replaces `events` with what happened since the last call, in order.
  virtual void PollEvents(std::vector<PlatformEvent>& events) = 0;
  /// Size of the drawing surface in pixels (larger than the window's on high-DPI screens).
  virtual PixelSize DrawableSize() const = 0;
  /// Shows the frame just drawn.
  virtual void SwapBuffers() = 0;
  /// Seconds since the platform started; never goes back.
  virtual double Ticks() const = 0;
  /// Waits about `seconds` (nothing for 0 or less).
  virtual void Delay(double seconds) = 0;

  /// Directory for the user's saved data (XdgStorageDirectory unless a back end knows better).
  virtual std::string StorageDirectory();
  /// The build's version, e.g. "1.0.0"; BuildVersion() unless a platform knows better.
  virtual std::string AppVersion() const;
  /// The version this build was made with (the project's version), e.g. "1.0.0"; needs no
  /// platform instance, so headless runs and the game's views can read it.
  static std::string BuildVersion();

  /// $XDG_DATA_HOME/<app>, else ~/.local/share/<app>; created when missing. Throws when there is
  /// no home or it cannot be created.
  static std::string XdgStorageDirectory();
  /// The storage path the XDG rules give for these variables (null or empty when unset); a
  /// relative XDG_DATA_HOME is ignored, as the rules ask. nullopt when neither gives a path.
  static std::optional<std::string> XdgDataDirectory(const char* xdgDataHome, const char* home,
                                                     const std::string& appName);
};

}  // namespace engine
