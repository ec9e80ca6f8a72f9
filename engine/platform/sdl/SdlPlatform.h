// The desktop (and offscreen) platform: an SDL window with an OpenGL ES 3.0 context, mouse and
// touch as pointers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

class SdlPlatform : public Platform {
 public:
  struct Options {
    std::string title = "tridrop";
    int width = 540;  ///< window size in screen units (portrait by default)
    int height = 960;
    bool vsync = true;
  };

  /// Opens the window and makes its GL context current. Works with SDL_VIDEODRIVER=offscreen
  /// and no display. Throws "Failed to ..." when SDL, the window or the context fails.
  explicit SdlPlatform(const Options& options);
  SdlPlatform() : SdlPlatform(Options{}) {}
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  /// Mouse: left button only, id MOUSE_POINTER_ID, moves also while hovering; the wheel where the
  /// mouse is. Touch: each finger its own id; the mouse events SDL makes up from touches are
  /// dropped. Back on Esc or the Android back key (not on its repeats); Quit on closing the window.
  void PollEvents(std::vector<PlatformEvent>& events) override;
  PixelSize DrawableSize() const override;
  void SwapBuffers() override;
  double Ticks() const override;
  void Delay(double seconds) override;

 private:
  void Translate(const SDL_Event& event, std::vector<PlatformEvent>& events);
  int TouchId(std::int64_t touch, std::int64_t finger, bool allocate);

  struct Finger {
    std::int64_t touch, finger;
    int id;
  };

  SDL_Window* window = nullptr;
  void* context = nullptr;  ///< SDL_GLContext
  std::uint64_t startCounter = 0;
  double counterPeriod = 0;  ///< seconds per performance-counter tick
  std::vector<Finger> fingers;
};

}  // namespace engine
